#include "forms/uQRCodeForm.Win.h"

#include <commdlg.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "base/ScopeExit.h"
#include "base/Text.h"
#include "base/win/DelayLoad.Win.h"
#include "base/win/UniqueHandle.Win.h"
#include "base/win/WinText.Win.h"
#include "forms/uQRCodeForm.h"
#include "forms/uQRCodeView.Win.h"
#include "qx/utils/QX.Utils.Dialogs.h"
#include "qx/utils/QX.Utils.QRCode.Win.h"
#include "ui/controls/Button.h"
#include "ui/controls/Edit.h"
#include "ui/style/StyleBook.h"
#include "ui/style/Translation.h"
#include "ui/win/CustomFormWindow.Win.h"
#include "ui/win/Dpi.Win.h"
#include "ui/win/WinWindowHandle.Win.h"

namespace forms {
namespace {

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
// Characters of the link measured first; enough for any link a code can hold.
constexpr std::size_t kFirstMeasured = 4096;
constexpr char kLinkBoxStyle[] = "linkboxstyle";
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;

std::u16string Tr(std::u16string_view source) { return ui::Translate(std::u16string(source)); }

int Pixels(int value, UINT dpi) { return MulDiv(value, static_cast<int>(dpi), static_cast<int>(ui::kDefaultDpi)); }

// Whole physical pixels per module: 4 at 100 %, grown with the DPI.
int PixelsPerModule(UINT dpi) { return std::max(kMinPixelsPerModule, Pixels(kMinPixelsPerModule, dpi)); }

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

// The height of the text wrapped at `width`, measured only as far as it
// takes to tell whether it passes `limit`: the box shows a few lines, and a
// prefix never wraps to more lines than the whole text, so a link of tens of
// thousands of characters costs a few milliseconds, not its whole wrap.
int WrappedHeight(HDC dc, const std::u16string& text, int width, int limit) {
  for (std::size_t measured = kFirstMeasured;; measured *= 2) {
    std::size_t length = std::min(measured, text.size());
    if (length < text.size() && length > 0 && text[length - 1] >= 0xD800 && text[length - 1] <= 0xDBFF) --length;
    RECT r{0, 0, width, 0};
    DrawTextW(dc, ui::W(text), static_cast<int>(length), &r, DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
    if (r.bottom > limit || length == text.size()) return r.bottom;
  }
}

ui::TAlphaColor WindowColour() {
  const COLORREF c = GetSysColor(COLOR_BTNFACE);
  return 0xFF000000u | (static_cast<ui::TAlphaColor>(GetRValue(c)) << 16) |
         (static_cast<ui::TAlphaColor>(GetGValue(c)) << 8) | GetBValue(c);
}

std::string ColourText(ui::TAlphaColor colour) {
  char text[16];
  std::snprintf(text, sizeof(text), "#%08X", static_cast<unsigned>(colour));
  return text;
}

// The link box as the window's own ground, with no frame of its own; the
// rest keeps the toolkit's built-in look.
std::shared_ptr<ui::TStyleBook> QRStyle() {
  const std::string ground = ColourText(WindowColour());
  return ui::TStyleBook::FromJson(
      {{"name", "qrWindowStyle"},
       {"styles",
        {{kLinkBoxStyle, {{"fill", ground}, {"border", ground}, {"focusBorder", ground}, {"radius", 0}}}}}});
}

// The form, sized and filled in by Layout: its native window is a QRWindow.
nlohmann::json FormLayout() {
  const std::string fill = ColourText(WindowColour());
  return {{"form",
           {{"name", "frmQRCode"},
            {"caption", ui::ToUtf8(Tr(kQRCaption))},
            {"clientWidth", 1},
            {"clientHeight", 1},
            {"borderStyle", "Single"},
            {"borderIcons", {"SystemMenu"}},
            {"fill", fill}}},
          {"children", nlohmann::json::array()}};
}

class QRForm : public ui::Form, public ui::ICustomFormWindow {
 public:
  QRForm(HWND owner, std::u16string link)
      : owner_(owner), link_(std::move(link)), modules_(qx::EncodeQRCode(link_)) {}

  void Run();
  // Places the controls for the DPI and centres the window on `around`.
  void Layout(UINT dpi, const RECT& around);

  std::unique_ptr<ui::IFormWindow> MakeFormWindow() override;

 protected:
  void Loaded() override;

 private:
  HWND Wnd() const { return reinterpret_cast<HWND>(Handle()); }
  // Logical units of the form for device pixels.
  ui::TRectF Logical(const RECT& r) const;
  void SetBounds(ui::TControl& control, const RECT& r) const;

  HWND owner_;
  std::u16string link_;
  std::optional<qx::TQRModules> modules_;
  TQRCodeView* code_ = nullptr;
  ui::TMemo* linkBox_ = nullptr;
  ui::TButton* buttons_[3] = {};
  ui::UniqueGdiObject messageFont_;
};

// The form's window: owned by the window that opened it, a dialog's frame,
// and laid out anew when moved to a monitor of another scale.
class QRWindow : public ui::TWinWindowHandle {
 public:
  QRWindow(QRForm& form, HWND owner) : TWinWindowHandle(form, owner, kStyle, kExStyle), qr_(form) {}

 protected:
  LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam) override {
    const LRESULT result = TWinWindowHandle::Handle(msg, wParam, lParam);
    if (msg == WM_DPICHANGED && hwnd_) qr_.Layout(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
    return result;
  }

 private:
  QRForm& qr_;
};

std::unique_ptr<ui::IFormWindow> QRForm::MakeFormWindow() { return std::make_unique<QRWindow>(*this, owner_); }

void QRForm::Loaded() {
  auto& root = Root();
  code_ = &static_cast<TQRCodeView&>(root.AddChild(std::make_unique<TQRCodeView>()));
  linkBox_ = &static_cast<ui::TMemo&>(root.AddChild(std::make_unique<ui::TMemo>()));
  linkBox_->ReadOnly = true;
  linkBox_->WordWrap = true;
  linkBox_->InnerSpacing = {};
  linkBox_->StyleLookup = kLinkBoxStyle;
  // Family and size are the window's own (the system's message font).
  linkBox_->StyledSettings = ui::ssStyle | ui::ssFontColor | ui::ssOther;
  const struct {
    std::u16string_view text;
    void (*run)(HWND, const std::u16string&);
  } commands[] = {{kQRCopyImage, &TfrmQRCode::CopyImage}, {kQRSave, &TfrmQRCode::SaveImage}, {kQRClose, nullptr}};
  for (int i = 0; i < 3; ++i) {
    auto& button = static_cast<ui::TButton&>(root.AddChild(std::make_unique<ui::TButton>()));
    button.Text = std::u16string(commands[i].text);
    button.TabStop = true;
    button.TabOrder = i;
    if (auto run = commands[i].run) {
      button.Enabled = modules_.has_value();
      button.OnClick = [this, run] { run(Wnd(), link_); };
    } else {
      button.IsCancel = true;  // Escape closes, also from the link box
      button.OnClick = [this] { Close(); };
    }
    buttons_[i] = &button;
  }
}

ui::TRectF QRForm::Logical(const RECT& r) const {
  const float scale = Scale();
  return {static_cast<float>(r.left) / scale, static_cast<float>(r.top) / scale, static_cast<float>(r.right) / scale,
          static_cast<float>(r.bottom) / scale};
}

void QRForm::SetBounds(ui::TControl& control, const RECT& r) const {
  const ui::TRectF logical = Logical(r);
  control.Position = {logical.Left, logical.Top};
  control.Size = {logical.Right - logical.Left, logical.Bottom - logical.Top};
}

void QRForm::Layout(UINT dpi, const RECT& around) {
  HWND hwnd = Wnd();
  messageFont_ = MakeFont(kButtonPoints, dpi);
  const ui::UniqueGdiObject linkFont = MakeFont(kLinkPoints, dpi);
  const int margin = Pixels(kMargin, dpi), gap = Pixels(kGap, dpi);
  const int buttonWidth = Pixels(kButtonWidth, dpi), buttonHeight = Pixels(kButtonHeight, dpi);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromRect(&around, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;

  HDC dc = GetDC(hwnd);
  const HGDIOBJ old = SelectObject(dc, linkFont.get());
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  const int maxHeight = kMaxLinkLines * tm.tmHeight;

  int side = Pixels(kTooLongSide, dpi);
  std::optional<qx::TQRPixels> pixels;
  if (modules_) {
    // A large code on a small screen: smaller whole modules, never under the minimum.
    RECT frame{0, 0, 0, margin + gap + maxHeight + 2 * GetSystemMetrics(SM_CYEDGE) + 2 * gap + buttonHeight + margin};
    ui::AdjustWindowRectForDpi(frame, kStyle, kExStyle, dpi);
    const int fitting = (work.bottom - work.top - (frame.bottom - frame.top)) / (modules_->Size + 2 * qx::kQRQuietZoneModules);
    pixels = qx::RenderQRPixels(*modules_, std::clamp(fitting, kMinPixelsPerModule, PixelsPerModule(dpi)));
    side = pixels->Width;
  }
  const int width = std::max(side, Pixels(kMinContentWidth, dpi));
  const RECT codeRect{margin + (width - side) / 2, margin, margin + (width - side) / 2 + side, margin + side};
  code_->SetContent(std::move(pixels), Tr(kQRTooLong), static_cast<HFONT>(messageFont_.get()), margin);
  code_->Place(codeRect);
  SetBounds(*code_, codeRect);

  // The link's height: its wrapped lines, at most a few, then a scroll bar.
  const int editPadding = 2 * GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXVSCROLL);
  const int textHeight = WrappedHeight(dc, link_, width - editPadding, maxHeight);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  const int linkHeight = std::max<int>(tm.tmHeight, std::min(textHeight, maxHeight)) + 2 * GetSystemMetrics(SM_CYEDGE);

  LOGFONTW face{};
  GetObjectW(linkFont.get(), sizeof(face), &face);
  linkBox_->TextSettings.Family = ui::U16(face.lfFaceName);
  linkBox_->TextSettings.Size = static_cast<float>(kLinkPoints) * static_cast<float>(ui::kDefaultDpi) / kPointsPerInch;
  if (linkBox_->VerticalScrollBar != (textHeight > maxHeight)) {
    // The scroll bar is part of the native box: it is made anew with it.
    linkBox_->VerticalScrollBar = textHeight > maxHeight;
    if (hwnd) {
      linkBox_->WindowDestroying();
      linkBox_->WindowCreated(Handle());
    }
  }
  const int linkTop = codeRect.bottom + gap;
  SetBounds(*linkBox_, {margin, linkTop, margin + width, linkTop + linkHeight});

  const int buttonTop = linkTop + linkHeight + gap + gap;
  const int rowLeft = margin + (width - (3 * buttonWidth + 2 * gap)) / 2;
  for (int i = 0; i < 3; ++i) {
    const int left = rowLeft + i * (buttonWidth + gap);
    SetBounds(*buttons_[i], {left, buttonTop, left + buttonWidth, buttonTop + buttonHeight});
  }
  SetFocused(buttons_[modules_ ? 0 : 2]);

  // Client size, then the frame, centred and kept on the monitor.
  RECT frame{0, 0, margin + width + margin, buttonTop + buttonHeight + margin};
  SetClientSize({static_cast<float>(frame.right) / Scale(), static_cast<float>(frame.bottom) / Scale()});
  ui::AdjustWindowRectForDpi(frame, kStyle, kExStyle, dpi);
  const int frameWidth = frame.right - frame.left, frameHeight = frame.bottom - frame.top;
  const int x = std::clamp<int>((around.left + around.right - frameWidth) / 2, work.left,
                                std::max<int>(work.left, work.right - frameWidth));
  const int y = std::clamp<int>((around.top + around.bottom - frameHeight) / 2, work.top,
                                std::max<int>(work.top, work.bottom - frameHeight));
  SetWindowPos(hwnd, nullptr, x, y, frameWidth, frameHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  Invalidate();
}

void QRForm::Run() {
  Create(FormLayout());
  SetStyleBook(QRStyle());
  HWND hwnd = Wnd();
  if (!hwnd) return;
  RECT ownerRect{};
  if (!owner_ || !GetWindowRect(owner_, &ownerRect)) SystemParametersInfoW(SPI_GETWORKAREA, 0, &ownerRect, 0);
  Layout(ui::DpiOfWindow(hwnd), ownerRect);

  // The modal loop disables our other forms; an owner that is none (the
  // test tool's plain window) is disabled here. It takes input again as the
  // window closes, before it goes, so it gets the activation back; the guard
  // covers a run ended otherwise.
  const bool ownerWasEnabled = owner_ && !EnableWindow(owner_, FALSE);
  ui::ScopeExit enableOwner([&] {
    if (ownerWasEnabled) EnableWindow(owner_, TRUE);
  });
  OnClose = [this, ownerWasEnabled](ui::TCloseAction&) {
    if (ownerWasEnabled) EnableWindow(owner_, TRUE);
  };
  // The link goes into its box once the window stands painted: Wine's edit
  // control takes seconds to wrap a link of tens of thousands of characters.
  Show();
  RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  linkBox_->SetText(link_);
  ShowModal();
  Destroy();
}

}  // namespace

void TfrmQRCode::ShowSelf(HWND iOwner, const std::u16string& iLink) { QRForm(iOwner, iLink).Run(); }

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
