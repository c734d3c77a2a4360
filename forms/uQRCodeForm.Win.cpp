#include "forms/uQRCodeForm.Win.h"

#include <commdlg.h>

#include <algorithm>
#include <optional>

#include "base/ScopeExit.h"
#include "base/win/DelayLoad.Win.h"
#include "base/win/UniqueHandle.Win.h"
#include "base/win/WinText.Win.h"
#include "forms/uQRCodeForm.h"
#include "qx/utils/QX.Utils.Dialogs.h"
#include "qx/utils/QX.Utils.QRCode.Win.h"
#include "ui/style/Translation.h"
#include "ui/win/Dpi.Win.h"

namespace forms {
namespace {

constexpr wchar_t kWindowClass[] = L"KrvlQRCodeWindow";
constexpr int kIdLink = 100;
constexpr int kIdCopy = 101;
constexpr int kIdSave = 102;
constexpr int kIdClose = IDCANCEL;  // Escape sends it too

// Layout in pixels at 96 dpi.
constexpr int kMinPixelsPerModule = 4;
constexpr int kMargin = 12;
constexpr int kGap = 8;
constexpr int kButtonWidth = 110;
constexpr int kButtonHeight = 28;
constexpr int kMinContentWidth = 3 * kButtonWidth + 2 * kGap;
constexpr int kTooLongSide = 260;
constexpr int kMaxLinkLines = 5;
constexpr int kButtonPoints = 9;
constexpr int kLinkPoints = 8;
constexpr int kPointsPerInch = 72;
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;

std::u16string Tr(std::u16string_view source) { return ui::Translate(std::u16string(source)); }

int Scale(int value, UINT dpi) { return MulDiv(value, static_cast<int>(dpi), static_cast<int>(ui::kDefaultDpi)); }

// Whole physical pixels per module: 4 at 100 %, grown with the DPI.
int PixelsPerModule(UINT dpi) { return std::max(kMinPixelsPerModule, Scale(kMinPixelsPerModule, dpi)); }

ui::UniqueGdiObject MakeFont(int points, UINT dpi) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  LOGFONTW font = metrics.lfMessageFont;
  font.lfHeight = -MulDiv(points, static_cast<int>(dpi), kPointsPerInch);
  font.lfWidth = 0;
  return ui::UniqueGdiObject(CreateFontIndirectW(&font));
}

void TellUser(std::u16string_view message) { qx::utils::ShowErrorDialog(Tr(message)); }

// Loaded at the first Save: most runs never open the dialog.
ui::TDelayLoadedLibrary& CommonDialogLibrary() {
  static ui::TDelayLoadedLibrary library(L"comdlg32.dll");
  return library;
}

std::optional<qx::TQRPixels> ImagePixels(const std::u16string& link) {
  const auto modules = qx::EncodeQRCode(link);
  if (!modules) return std::nullopt;
  return qx::RenderQRPixels(*modules, qx::kQRImagePixelsPerModule);
}

class QRWindow {
 public:
  QRWindow(HWND owner, std::u16string link)
      : owner_(owner), link_(std::move(link)), modules_(qx::EncodeQRCode(link_)) {}

  void Run();

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept;
  static void RegisterWindowClass();
  LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
  // Builds the controls for the DPI and centres the window on `around`.
  void Layout(UINT dpi, const RECT& around);
  void Paint();
  HWND AddControl(const wchar_t* cls, std::u16string_view text, DWORD style, int id, const RECT& r, HGDIOBJ font);

  HWND owner_;
  HWND hwnd_ = nullptr;
  std::u16string link_;
  std::optional<qx::TQRModules> modules_;
  qx::TQRPixels pixels_;
  UINT dpi_ = ui::kDefaultDpi;
  RECT codeRect_{};
  ui::UniqueGdiObject buttonFont_;
  ui::UniqueGdiObject linkFont_;
  bool closed_ = false;
};

HWND QRWindow::AddControl(const wchar_t* cls, std::u16string_view text, DWORD style, int id, const RECT& r,
                          HGDIOBJ font) {
  HWND control = CreateWindowExW(0, cls, ui::W(std::u16string(text)), WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                                 r.right - r.left, r.bottom - r.top, hwnd_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return control;
}

void QRWindow::Layout(UINT dpi, const RECT& around) {
  dpi_ = dpi;
  buttonFont_ = MakeFont(kButtonPoints, dpi_);
  linkFont_ = MakeFont(kLinkPoints, dpi_);
  const int margin = Scale(kMargin, dpi_), gap = Scale(kGap, dpi_);
  const int buttonWidth = Scale(kButtonWidth, dpi_), buttonHeight = Scale(kButtonHeight, dpi_);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromRect(&around, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;

  HDC dc = GetDC(hwnd_);
  const HGDIOBJ old = SelectObject(dc, linkFont_.get());
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  const int maxHeight = kMaxLinkLines * tm.tmHeight;

  int side = Scale(kTooLongSide, dpi_);
  if (modules_) {
    // A large code on a small screen: smaller whole modules, never under the minimum.
    RECT frame{0, 0, 0, margin + gap + maxHeight + 2 * GetSystemMetrics(SM_CYEDGE) + 2 * gap + buttonHeight + margin};
    ui::AdjustWindowRectForDpi(frame, kStyle, kExStyle, dpi_);
    const int fitting = (work.bottom - work.top - (frame.bottom - frame.top)) / (modules_->Size + 2 * qx::kQRQuietZoneModules);
    pixels_ = qx::RenderQRPixels(*modules_, std::clamp(fitting, kMinPixelsPerModule, PixelsPerModule(dpi_)));
    side = pixels_.Width;
  }
  const int width = std::max(side, Scale(kMinContentWidth, dpi_));
  codeRect_ = {margin + (width - side) / 2, margin, margin + (width - side) / 2 + side, margin + side};

  // The link's height: its wrapped lines, at most a few, then a scroll bar.
  const int editPadding = 2 * GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXVSCROLL);
  RECT text{0, 0, width - editPadding, 0};
  DrawTextW(dc, ui::W(link_), static_cast<int>(link_.size()), &text,
            DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(hwnd_, dc);
  const bool scrolls = text.bottom > maxHeight;
  const int linkHeight = std::max<int>(tm.tmHeight, std::min<int>(text.bottom, maxHeight)) + 2 * GetSystemMetrics(SM_CYEDGE);

  const int linkTop = codeRect_.bottom + gap;
  AddControl(L"EDIT", link_, ES_MULTILINE | ES_READONLY | (scrolls ? WS_VSCROLL : 0), kIdLink,
             {margin, linkTop, margin + width, linkTop + linkHeight}, linkFont_.get());

  const int buttonTop = linkTop + linkHeight + gap + gap;
  const int rowLeft = margin + (width - (3 * buttonWidth + 2 * gap)) / 2;
  const struct {
    std::u16string_view text;
    int id;
  } buttons[] = {{kQRCopyImage, kIdCopy}, {kQRSave, kIdSave}, {kQRClose, kIdClose}};
  for (int i = 0; i < 3; ++i) {
    const int left = rowLeft + i * (buttonWidth + gap);
    HWND button = AddControl(L"BUTTON", Tr(buttons[i].text), WS_TABSTOP | BS_PUSHBUTTON, buttons[i].id,
                             {left, buttonTop, left + buttonWidth, buttonTop + buttonHeight}, buttonFont_.get());
    if (buttons[i].id != kIdClose && !modules_) EnableWindow(button, FALSE);
  }
  SetFocus(GetDlgItem(hwnd_, modules_ ? kIdCopy : kIdClose));

  // Client size, then the frame, centred and kept on the monitor.
  RECT frame{0, 0, margin + width + margin, buttonTop + buttonHeight + margin};
  ui::AdjustWindowRectForDpi(frame, kStyle, kExStyle, dpi_);
  const int frameWidth = frame.right - frame.left, frameHeight = frame.bottom - frame.top;
  const int x = std::clamp<int>((around.left + around.right - frameWidth) / 2, work.left,
                                std::max<int>(work.left, work.right - frameWidth));
  const int y = std::clamp<int>((around.top + around.bottom - frameHeight) / 2, work.top,
                                std::max<int>(work.top, work.bottom - frameHeight));
  SetWindowPos(hwnd_, nullptr, x, y, frameWidth, frameHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

void QRWindow::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  if (modules_) {
    qx::DrawQRPixels(dc, codeRect_.left, codeRect_.top, pixels_);
  } else {
    FillRect(dc, &codeRect_, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const HGDIOBJ old = SelectObject(dc, buttonFont_.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    const std::u16string message = Tr(kQRTooLong);
    RECT text = codeRect_;
    InflateRect(&text, -Scale(kMargin, dpi_), 0);
    RECT measured = text;
    DrawTextW(dc, ui::W(message), -1, &measured, DT_CALCRECT | DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);
    OffsetRect(&text, 0, (text.bottom - text.top - (measured.bottom - measured.top)) / 2);
    DrawTextW(dc, ui::W(message), -1, &text, DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);
    SelectObject(dc, old);
  }
  EndPaint(hwnd_, &ps);
}

LRESULT QRWindow::Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_CLOSE:
      closed_ = true;
      return 0;
    case WM_DPICHANGED: {
      // Moved to a monitor of another scale: everything anew at its DPI.
      while (HWND child = GetWindow(hwnd_, GW_CHILD)) DestroyWindow(child);
      Layout(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      InvalidateRect(hwnd_, nullptr, TRUE);
      return 0;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kIdCopy:
          TfrmQRCode::CopyImage(hwnd_, link_);
          return 0;
        case kIdSave:
          TfrmQRCode::SaveImage(hwnd_, link_);
          return 0;
        case kIdClose:
          closed_ = true;
          return 0;
      }
      break;
    case WM_CTLCOLORSTATIC:
      // The read-only link box: dark text on the window's own colour.
      SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
  }
  return DefWindowProcW(hwnd_, msg, wParam, lParam);
}

LRESULT CALLBACK QRWindow::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
  if (msg == WM_NCCREATE) {
    auto* self = static_cast<QRWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<QRWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcW(hwnd, msg, wParam, lParam);
  try {
    return self->Handle(msg, wParam, lParam);
  } catch (...) {
    // Nothing may cross the window procedure; the window simply stays as it is.
    return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

void QRWindow::RegisterWindowClass() {
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &QRWindow::Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kWindowClass;
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
}

void QRWindow::Run() {
  RegisterWindowClass();
  ui::UniqueWindow window(CreateWindowExW(kExStyle, kWindowClass, ui::W(Tr(kQRCaption)), kStyle, CW_USEDEFAULT,
                                          CW_USEDEFAULT, 0, 0, owner_, nullptr, GetModuleHandleW(nullptr), this));
  if (!window) return;
  RECT ownerRect{};
  if (!owner_ || !GetWindowRect(owner_, &ownerRect)) SystemParametersInfoW(SPI_GETWORKAREA, 0, &ownerRect, 0);
  Layout(ui::DpiOfWindow(window.get()), ownerRect);

  // Modal: the owner takes input again before this window goes, so it gets the activation back.
  const bool ownerWasEnabled = owner_ && !EnableWindow(owner_, FALSE);
  ui::ScopeExit enableOwner([&] {
    if (ownerWasEnabled) EnableWindow(owner_, TRUE);
  });
  ShowWindow(window.get(), SW_SHOW);
  MSG msg;
  while (!closed_) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
      if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    // Escape closes also from the link box, which keeps the other keys for itself.
    const bool ours = msg.hwnd == window.get() || IsChild(window.get(), msg.hwnd);
    if (ours && msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
      closed_ = true;
      break;
    }
    if (IsDialogMessageW(window.get(), &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

}  // namespace

void TfrmQRCode::ShowSelf(HWND iOwner, const std::u16string& iLink) { QRWindow(iOwner, iLink).Run(); }

void TfrmQRCode::CopyImage(HWND iOwner, const std::u16string& iLink) {
  const auto pixels = ImagePixels(iLink);
  if (!pixels) return TellUser(kQRTooLong);
  if (!qx::CopyQRImageToClipboard(iOwner, *pixels)) TellUser(kQRCopyFailed);
}

void TfrmQRCode::SaveImage(HWND iOwner, const std::u16string& iLink) {
  const auto pixels = ImagePixels(iLink);
  if (!pixels) return TellUser(kQRTooLong);

  std::u16string file = QRCodeFileName(iLink);
  file.resize(std::max<std::size_t>(file.size() + 1, MAX_PATH * 4), u'\0');
  // The filter is "name\0pattern\0\0".
  std::u16string filter = Tr(kQRPngFilter);
  filter.push_back(u'\0');
  filter += u"*.png";
  filter.push_back(u'\0');
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = iOwner;
  dialog.lpstrFilter = ui::W(filter);
  dialog.lpstrFile = ui::W(file);
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrDefExt = L"png";
  dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_EXPLORER;
  if (!CommonDialogLibrary().Load()) return TellUser(kQRSaveFailed);
  if (!GetSaveFileNameW(&dialog)) return;  // cancelled
  file.resize(std::char_traits<char16_t>::length(file.c_str()));
  if (!qx::WriteQRPngFile(file, *pixels)) TellUser(kQRSaveFailed);
}

}  // namespace forms
