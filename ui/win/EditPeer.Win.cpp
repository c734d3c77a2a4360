#include "ui/win/EditPeer.Win.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>

#include "base/win/ClipboardService.Win.h"
#include "base/win/DelayLoad.Win.h"
#include "base/win/WinText.Win.h"
#include "ui/core/Animation.h"
#include "ui/style/StyleBook.h"
#include "ui/style/Translation.h"
#include "ui/win/Application.Win.h"
#include "ui/win/GdiPalette.Win.h"
#include "ui/win/GdiplusCanvas.Win.h"
#include "ui/win/GdiplusSession.Win.h"
#include "ui/win/KeyInput.Win.h"
#include "ui/win/WinWindowHandle.Win.h"

namespace ui {
namespace {

constexpr UINT_PTR kSubclassId = 1;
constexpr wchar_t kDefaultFamily[] = L"Tahoma";
constexpr TAlphaColor kDefaultFill = 0xFFFFFFFF;
constexpr wchar_t kCtrlV = 0x16;
constexpr wchar_t kEscape = 0x1B;
constexpr int kRedShift = 16;
constexpr int kGreenShift = 8;
constexpr unsigned kChannel = 0xFF;

enum MenuCommand : UINT { cmdUndo = 1, cmdCut, cmdCopy, cmdPaste, cmdDelete, cmdSelectAll, cmdOwnerFirst = 100 };

using UniqueMenu = UniqueAny<HMENU, DestroyMenu, nullptr>;

// `c` drawn at `opacity` over `under`, as a GDI colour.
COLORREF Blend(TAlphaColor c, TAlphaColor under, float opacity) {
  const auto channel = [&](int shift) {
    const float top = static_cast<float>((c >> shift) & kChannel);
    const float bottom = static_cast<float>((under >> shift) & kChannel);
    return static_cast<BYTE>(std::lround(top * opacity + bottom * (1 - opacity)));
  };
  return RGB(channel(kRedShift), channel(kGreenShift), channel(0));
}

// Line breaks as a one-line edit can hold them: each becomes one space.
std::u16string OneLine(const std::u16string& text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
    out.push_back(text[i] == u'\r' || text[i] == u'\n' ? u' ' : text[i]);
  }
  return out;
}

// Lone LFs as CR LF, which a multi-line edit needs to break the line.
std::u16string WithCrLf(const std::u16string& text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) out.push_back(u'\r');
    out.push_back(text[i]);
  }
  return out;
}

std::size_t CommonSuffix(const std::u16string& a, const std::u16string& b) {
  const std::size_t limit = std::min(a.size(), b.size());
  std::size_t prefix = 0;
  while (prefix < limit && a[prefix] == b[prefix]) ++prefix;
  std::size_t suffix = 0;
  while (suffix < limit - prefix && a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix]) ++suffix;
  return suffix;
}

int Px(float logical, float scale) { return static_cast<int>(std::lround(logical * scale)); }

}  // namespace

TWinEditPeer::TWinEditPeer(TCustomEdit& edit, HWND parent) : edit_(edit), parent_(parent) {
  DWORD style = WS_CHILD | ES_LEFT;
  style |= edit.Multiline() ? ES_MULTILINE | ES_AUTOVSCROLL : ES_AUTOHSCROLL;
  if (edit.Multiline() && !edit.WordWrap) style |= ES_AUTOHSCROLL;
  hwnd_.reset(CreateWindowExW(0, L"EDIT", L"", style, 0, 0, 0, 0, parent, nullptr, GetModuleHandleW(nullptr),
                              nullptr));
  // Without the common controls (loaded at first use) there is no validating
  // hook: then no edit either, as when its window cannot be made.
  if (hwnd_ && !Comctl32Library().Load()) hwnd_.reset();
  if (!hwnd_) return;
  SetWindowSubclass(hwnd_.get(), &TWinEditPeer::SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
  visible_ = false;
  Update();
}

TWinEditPeer::~TWinEditPeer() {
  if (hwnd_) RemoveWindowSubclass(hwnd_.get(), &TWinEditPeer::SubclassProc, kSubclassId);
}

std::u16string TWinEditPeer::ReadText() const {
  const int length = GetWindowTextLengthW(hwnd_.get());
  std::u16string text(static_cast<std::size_t>(std::max(length, 0)) + 1, u'\0');
  const int read = GetWindowTextW(hwnd_.get(), W(text), length + 1);
  text.resize(static_cast<std::size_t>(std::max(read, 0)));
  return text;
}

void TWinEditPeer::SetText(const std::u16string& text) {
  if (!hwnd_) return;
  shown_ = edit_.Multiline() ? WithCrLf(text) : OneLine(text);
  applying_ = true;
  SetWindowTextW(hwnd_.get(), W(shown_));
  applying_ = false;
}

std::size_t TWinEditPeer::CaretPosition() const {
  if (!hwnd_) return 0;
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(hwnd_.get(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return end;
}

void TWinEditPeer::SetCaretPosition(std::size_t position) {
  if (hwnd_) SendMessageW(hwnd_.get(), EM_SETSEL, position, static_cast<LPARAM>(position));
}

void TWinEditPeer::SetFocus() {
  if (!hwnd_ || GetFocus() == hwnd_.get()) return;
  ::SetFocus(hwnd_.get());
  // Arriving by the keyboard selects the whole entry, as in a dialog.
  if (!edit_.Multiline()) SendMessageW(hwnd_.get(), EM_SETSEL, 0, -1);
}

void TWinEditPeer::FocusLeft() {
  if (hwnd_ && GetFocus() == hwnd_.get()) ::SetFocus(parent_);
}

void TWinEditPeer::Update() {
  if (!hwnd_) return;
  const IControlOwner* owner = edit_.Owner();
  const float scale = owner ? owner->OwnerScale() : 1.0f;
  const TStyleBook* style = edit_.OwnerStyle();
  const std::string name = edit_.EffectiveStyle();
  const TTextSettings text = edit_.ResolvedTextSettings(style);

  std::wstring family = text.Family.empty() ? kDefaultFamily : std::wstring(WView(text.Family));
  if (HasCjk(edit_.Text())) family = kCjkFontFamily;
  HFONT font = TGdiPalette::Shared().Font(family, Px(text.Size, scale), (text.Style & fsBold) != 0);
  if (font != font_) {
    font_ = font;
    SendMessageW(hwnd_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }

  const Form* form = TWinWindowHandle::FormOf(parent_);
  const TAlphaColor background = form ? form->BackgroundColor() : kDefaultFill;
  const float opacity = edit_.AbsoluteOpacity();
  const TAlphaColor fill = StyleColor(style, name, "fill", kDefaultFill);
  const COLORREF fillColor = Blend(fill, background, opacity);
  const COLORREF textColor = Blend(text.FontColor, fill, opacity);
  if (fillColor != fillColor_ || textColor != textColor_) {
    fillColor_ = fillColor;
    textColor_ = textColor;
    InvalidateRect(hwnd_.get(), nullptr, TRUE);
  }

  const TRectF r = edit_.AbsoluteRect();
  const TBounds& in = edit_.InnerSpacing;
  RECT place{Px(r.Left + in.Left, scale), Px(r.Top + in.Top, scale), Px(r.Right - in.Right, scale),
             Px(r.Bottom - in.Bottom, scale)};
  if (!edit_.Multiline()) {
    // One line, centred in the box.
    const int line = TGdiPalette::Shared().LineHeight(font);
    const int top = place.top + std::max(0, static_cast<int>(place.bottom - place.top - line) / 2);
    place.top = top;
    place.bottom = std::min(place.bottom, static_cast<LONG>(top + line));
  }
  // The form's painting over this window (a fading notice) is redrawn with each frame.
  const bool above = form && form->HasAbove(edit_);
  if (above || hadAbove_) InvalidateRect(hwnd_.get(), nullptr, TRUE);
  hadAbove_ = above;
  if (!EqualRect(&place, &placed_)) {
    placed_ = place;
    SetWindowPos(hwnd_.get(), nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (edit_.ReadOnly != readOnly_) {
    readOnly_ = edit_.ReadOnly;
    SendMessageW(hwnd_.get(), EM_SETREADONLY, readOnly_, 0);
  }
  const bool enabled = edit_.AbsoluteEnabled();
  if (enabled != enabled_) {
    enabled_ = enabled;
    EnableWindow(hwnd_.get(), enabled);
  }
  const bool visible = edit_.AbsoluteVisible();
  if (visible != visible_) {
    visible_ = visible;
    ShowWindow(hwnd_.get(), visible ? SW_SHOWNA : SW_HIDE);
  }
}

LRESULT CALLBACK TWinEditPeer::SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                            DWORD_PTR self) noexcept {
  try {
    return reinterpret_cast<TWinEditPeer*>(self)->Handle(msg, wParam, lParam);
  } catch (...) {
    Application::Current().HandleException(std::current_exception());
    return DefSubclassProc(hwnd, msg, wParam, lParam);
  }
}

LRESULT TWinEditPeer::Default(UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefSubclassProc(hwnd_.get(), msg, wParam, lParam);
}

bool TWinEditPeer::RouteKey(WPARAM vk) {
  Form* form = TWinWindowHandle::FormOf(parent_);
  if (!form) return false;
  TKeyEvent e{VirtualKeyOf(vk), ShiftNow(), ClockNow()};
  return form->KeyDown(e);
}

LRESULT TWinEditPeer::Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == ReflectMessage()) {
    auto* m = reinterpret_cast<TReflectedMessage*>(lParam);
    m->handled = Colour(*m);
    return 0;
  }
  const bool takesBreaks = edit_.Multiline() && !edit_.ReadOnly;
  switch (msg) {
    case WM_KEYDOWN:
      // The form's keys: the routing may close the form, so nothing of
      // this peer is touched after it.
      if (wParam == VK_TAB || wParam == VK_ESCAPE || (wParam == VK_RETURN && !takesBreaks)) {
        if (RouteKey(wParam)) return 0;
        break;
      }
      if (wParam == VK_INSERT && ShiftNow() == ssShift) {
        Paste();
        return 0;
      }
      if (wParam == VK_APPS) return 0;  // the menu opens on its release, as Windows does
      {
        const LRESULT r = Default(msg, wParam, lParam);
        Reconcile();
        return r;
      }
    case WM_KEYUP:
      if (wParam == VK_APPS) {
        ShowMenu(-1);
        return 0;
      }
      break;
    case WM_SYSKEYDOWN:
      if (wParam == VK_F10 && ShiftNow() == ssShift) {
        ShowMenu(-1);
        return 0;
      }
      break;
    case WM_CHAR:
      if (wParam == L'\t' || wParam == kEscape || ((wParam == L'\r' || wParam == L'\n') && !takesBreaks)) return 0;
      if (wParam == kCtrlV) {
        Paste();
        return 0;
      }
      {
        const LRESULT r = Default(msg, wParam, lParam);
        Reconcile();
        return r;
      }
    case WM_PASTE:
      Paste();
      return 0;
    case WM_CUT:
    case WM_CLEAR:
    case WM_UNDO:
    case EM_UNDO:
    case EM_REPLACESEL:
    case WM_IME_CHAR:
    case WM_IME_COMPOSITION:
    case WM_IME_ENDCOMPOSITION: {
      const LRESULT r = Default(msg, wParam, lParam);
      Reconcile();
      return r;
    }
    case WM_SETTEXT: {
      const LRESULT r = Default(msg, wParam, lParam);
      // Set from outside (another program, a screen reader): a change like typing.
      if (!applying_) Reconcile();
      return r;
    }
    case WM_SETFOCUS: {
      const LRESULT r = Default(msg, wParam, lParam);
      if (Form* form = TWinWindowHandle::FormOf(parent_); form && form->Focused() != &edit_) form->SetFocused(&edit_);
      edit_.Repaint();
      return r;
    }
    case WM_KILLFOCUS:
      edit_.Repaint();
      break;
    case WM_PAINT: {
      const LRESULT r = Default(msg, wParam, lParam);
      PaintAbove();
      return r;
    }
    case WM_CONTEXTMENU:
      ShowMenu(lParam);
      return 0;
    case WM_NCDESTROY: {
      RemoveWindowSubclass(hwnd_.get(), &TWinEditPeer::SubclassProc, kSubclassId);
      HWND gone = hwnd_.release();
      return DefSubclassProc(gone, msg, wParam, lParam);
    }
    default:
      break;
  }
  return Default(msg, wParam, lParam);
}

void TWinEditPeer::Reconcile() {
  if (applying_ || !hwnd_) return;
  const std::u16string now = ReadText();
  if (now == shown_) return;
  const std::size_t caret = CaretPosition();
  std::size_t placed = caret;
  const std::u16string taken = edit_.UserChanged(now, placed, CommonSuffix(shown_, now));
  if (!hwnd_) return;
  if (taken != now) {
    // From the text before the change, as one undoable step: Undo then
    // brings that text back.
    applying_ = true;
    SetWindowTextW(hwnd_.get(), W(shown_));
    SendMessageW(hwnd_.get(), EM_SETSEL, 0, -1);
    SendMessageW(hwnd_.get(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(W(taken)));
    applying_ = false;
  }
  if (taken != now || placed != caret) SetCaretPosition(placed);
  shown_ = taken;
}

void TWinEditPeer::PaintAbove() {
  const Form* form = TWinWindowHandle::FormOf(parent_);
  if (!form || !form->HasAbove(edit_) || !UseGdiplus()) return;
  WindowDC dc(hwnd_.get());
  if (!dc) return;
  Gdiplus::Graphics g(dc.get());
  // Form coordinates, moved to where this window sits in the form.
  g.TranslateTransform(static_cast<Gdiplus::REAL>(-placed_.left), static_cast<Gdiplus::REAL>(-placed_.top));
  TGdiplusCanvas canvas(g, form->Scale());
  form->PaintAbove(edit_, canvas, ClockNow());
}

void TWinEditPeer::Paste() {
  if (edit_.ReadOnly) return;
  // The clipboard text ends at its first NUL; a one-line edit keeps its line.
  std::u16string text = TWinClipboardService().GetClipboard();
  if (text.empty()) return;
  text = edit_.Multiline() ? WithCrLf(text) : OneLine(text);
  SendMessageW(hwnd_.get(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(W(text)));
}

bool TWinEditPeer::Colour(TReflectedMessage& m) {
  if (m.msg != WM_CTLCOLOREDIT && m.msg != WM_CTLCOLORSTATIC) return false;
  HDC dc = reinterpret_cast<HDC>(m.wParam);
  SetTextColor(dc, textColor_);
  SetBkColor(dc, fillColor_);
  m.result = reinterpret_cast<LRESULT>(TGdiPalette::Shared().Brush(fillColor_));
  return true;
}

void TWinEditPeer::ShowMenu(LPARAM at) {
  HWND hwnd = hwnd_.get();
  if (GetFocus() != hwnd) ::SetFocus(hwnd);
  POINT pt{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
  if (at == -1) {
    // From the keyboard: at the caret.
    GetCaretPos(&pt);
    ClientToScreen(hwnd, &pt);
  }
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const bool selection = start != end;
  const bool writable = !edit_.ReadOnly;
  const bool canPaste = writable && IsClipboardFormatAvailable(CF_UNICODETEXT);
  const auto length = static_cast<DWORD>(GetWindowTextLengthW(hwnd));
  UniqueMenu menu(CreatePopupMenu());
  if (!menu) return;
  const auto add = [&menu](UINT id, const char16_t* text, bool enabled) {
    AppendMenuW(menu.get(), MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED), id, W(Translate(text)));
  };
  add(cmdUndo, u"Undo", writable && SendMessageW(hwnd, EM_CANUNDO, 0, 0));
  AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
  add(cmdCut, u"Cut", writable && selection);
  add(cmdCopy, u"Copy", selection);
  add(cmdPaste, u"Paste", canPaste);
  add(cmdDelete, u"Delete", writable && selection);
  AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
  add(cmdSelectAll, u"Select All", length > 0 && !(start == 0 && end == length));
  // The owner's items; a copy, since a click may change the list.
  const std::vector<TEditMenuItem> items = edit_.MenuItems;
  if (!items.empty()) AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const bool enabled = !items[i].Enabled || items[i].Enabled();
    AppendMenuW(menu.get(), MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED), cmdOwnerFirst + i,
                W(Translate(items[i].Text)));
  }
  const UINT command = static_cast<UINT>(
      TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, pt.x, pt.y, 0, hwnd, nullptr));
  switch (command) {
    case 0: break;
    case cmdUndo: SendMessageW(hwnd, WM_UNDO, 0, 0); break;
    case cmdCut: SendMessageW(hwnd, WM_CUT, 0, 0); break;
    case cmdCopy: SendMessageW(hwnd, WM_COPY, 0, 0); break;
    case cmdPaste: SendMessageW(hwnd, WM_PASTE, 0, 0); break;
    case cmdDelete: SendMessageW(hwnd, WM_CLEAR, 0, 0); break;
    case cmdSelectAll: SendMessageW(hwnd, EM_SETSEL, 0, -1); break;
    default:
      if (command >= cmdOwnerFirst && command - cmdOwnerFirst < items.size()) {
        if (const auto& click = items[command - cmdOwnerFirst].OnClick) click();
      }
      break;
  }
}

void InstallEditPeers() {
  SetEditPeerFactory([](TCustomEdit& edit, TWindowHandle form) -> std::unique_ptr<IEditPeer> {
    auto peer = std::make_unique<TWinEditPeer>(edit, reinterpret_cast<HWND>(form));
    if (!peer->Wnd()) return nullptr;
    return peer;
  });
}

}  // namespace ui
