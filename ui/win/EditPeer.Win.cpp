#include "ui/win/EditPeer.Win.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>

#include "base/win/ClipboardService.Win.h"
#include "base/win/DelayLoad.Win.h"
#include "base/win/WinText.Win.h"
#include "ui/controls/EditText.h"
#include "ui/core/Animation.h"
#include "ui/core/Color.h"
#include "ui/style/Theme.h"
#include "ui/win/Accessible.Win.h"
#include "ui/win/Application.Win.h"
#include "ui/win/FontFallback.Win.h"
#include "ui/win/GdiPalette.Win.h"
#include "ui/win/GdiplusCanvas.Win.h"
#include "ui/win/GdiplusSession.Win.h"
#include "ui/win/KeyInput.Win.h"

namespace ui {
namespace {

constexpr UINT_PTR kSubclassId = 1;
constexpr TAlphaColor kDefaultFill = 0xFFFFFFFF;
constexpr wchar_t kCtrlV = 0x16;
constexpr wchar_t kEscape = 0x1B;

int Px(float logical, float scale) { return static_cast<int>(std::lround(logical * scale)); }

}  // namespace

TWinEditPeer::TWinEditPeer(TCustomEdit& edit, HWND parent) : edit_(edit), parent_(parent) {
  // Made where it shows and in its state, so that it is not moved, shown
  // and redrawn again before its first paint.
  const TEditLook look = Wanted();
  DWORD style = WS_CHILD | ES_LEFT;
  style |= edit.Multiline() ? ES_MULTILINE | ES_AUTOVSCROLL : ES_AUTOHSCROLL;
  if (edit.Multiline() && !edit.WordWrap) style |= ES_AUTOHSCROLL;
  if (edit.Multiline() && edit.VerticalScrollBar) style |= WS_VSCROLL;
  if (look.visible) style |= WS_VISIBLE;
  if (!look.enabled) style |= WS_DISABLED;
  if (look.readOnly) style |= ES_READONLY;
  const RECT& r = look.place;
  hwnd_.reset(CreateWindowExW(0, L"EDIT", L"", style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                              parent, nullptr, GetModuleHandleW(nullptr), nullptr));
  // Without the common controls (loaded at first use) there is no validating
  // hook: then no edit either, as when its window cannot be made.
  if (hwnd_ && !Comctl32Library().Load()) hwnd_.reset();
  if (!hwnd_) return;
  SetWindowSubclass(hwnd_.get(), &TWinEditPeer::SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
  SendMessageW(hwnd_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(look.font), FALSE);
  shownLook_ = look;
  // After the font, so that a long text is laid out once.
  if (!edit.Text().empty()) SetText(edit.Text());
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
  shown_ = Shown(text);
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
  // A hidden form's edit takes the focus when the form is shown and activated
  // (the form window passes its focus on): focusing now would activate the
  // hidden window and send the focus away again at once.
  if (!hwnd_ || GetFocus() == hwnd_.get() || !IsWindowVisible(parent_)) return;
  ::SetFocus(hwnd_.get());
  // Arriving by the keyboard selects the whole entry, as in a dialog.
  if (!edit_.Multiline()) SendMessageW(hwnd_.get(), EM_SETSEL, 0, -1);
}

void TWinEditPeer::FocusLeft() {
  if (hwnd_ && GetFocus() == hwnd_.get()) ::SetFocus(parent_);
}

std::u16string TWinEditPeer::Shown(const std::u16string& text) const {
  return edit_.Multiline() ? WithCrLf(text) : OneLine(text);
}

TWinEditPeer::TEditLook TWinEditPeer::Wanted() const {
  const IControlOwner* owner = edit_.Owner();
  const float scale = owner ? owner->OwnerScale() : 1.0f;
  const TStyleBook* style = edit_.OwnerStyle();
  const std::string name = edit_.EffectiveStyle();
  const TTextSettings text = edit_.ResolvedTextSettings(style);
  TEditLook look;
  const std::wstring family = DrawableFamily(text.Family, edit_.Text());
  look.font = TGdiPalette::Shared().Font(family, Px(text.Size, scale), (text.Style & fsBold) != 0);

  const TAlphaColor background = owner ? owner->OwnerBackground() : kDefaultFill;
  const float opacity = PaintOpacity(edit_);
  const TAlphaColor fill = StyleColor(style, name, "fill", kDefaultFill);
  look.fillColor = ToColorRef(InterpolateColor(background, fill, opacity));
  const TAlphaColor textColour = TextColor(text.FontColor, edit_.AbsoluteEnabled());
  look.textColor = ToColorRef(InterpolateColor(fill, textColour, opacity));

  // Where the box shows in the form's client area, scrolled or not.
  const TRectF r = owner ? owner->ModelToClient(edit_.AbsoluteRect()) : edit_.AbsoluteRect();
  const TBounds& in = edit_.InnerSpacing;
  RECT place{Px(r.Left + in.Left, scale), Px(r.Top + in.Top, scale), Px(r.Right - in.Right, scale),
             Px(r.Bottom - in.Bottom, scale)};
  if (!edit_.Multiline()) {
    // One line, centred in the box.
    const int line = TGdiPalette::Shared().LineHeight(look.font);
    const int top = place.top + std::max(0, static_cast<int>(place.bottom - place.top - line) / 2);
    place.top = top;
    place.bottom = std::min(place.bottom, static_cast<LONG>(top + line));
  }
  look.place = place;
  look.readOnly = edit_.ReadOnly;
  look.enabled = edit_.AbsoluteEnabled();
  look.visible = edit_.AbsoluteVisible();
  return look;
}

void TWinEditPeer::Update() {
  if (!hwnd_) return;
  const TEditLook look = Wanted();
  TEditLook& shown = shownLook_;
  if (look.font != shown.font) {
    shown.font = look.font;
    SendMessageW(hwnd_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(look.font), TRUE);
  }
  if (look.fillColor != shown.fillColor || look.textColor != shown.textColor) {
    shown.fillColor = look.fillColor;
    shown.textColor = look.textColor;
    InvalidateRect(hwnd_.get(), nullptr, TRUE);
  }
  // The form's painting over this window (a fading notice) is redrawn with each frame.
  const IControlOwner* owner = edit_.Owner();
  const bool above = owner && owner->HasAbove(edit_);
  if (above || hadAbove_) InvalidateRect(hwnd_.get(), nullptr, TRUE);
  hadAbove_ = above;
  if (!EqualRect(&look.place, &shown.place)) {
    shown.place = look.place;
    const RECT& r = look.place;
    SetWindowPos(hwnd_.get(), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (look.readOnly != shown.readOnly) {
    shown.readOnly = look.readOnly;
    SendMessageW(hwnd_.get(), EM_SETREADONLY, look.readOnly, 0);
  }
  if (look.enabled != shown.enabled) {
    shown.enabled = look.enabled;
    EnableWindow(hwnd_.get(), look.enabled);
  }
  if (look.visible != shown.visible) {
    shown.visible = look.visible;
    ShowWindow(hwnd_.get(), look.visible ? SW_SHOWNA : SW_HIDE);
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
  IControlOwner* owner = edit_.Owner();
  if (!owner) return false;
  TKeyEvent e{VirtualKeyOf(vk), ShiftNow(), ClockNow()};
  return owner->RouteKey(e);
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
    case WM_MOUSEWHEEL:
      // A one-line box has nothing to scroll: the wheel is the form's, as
      // Windows' own edit hands it to its parent.
      if (!edit_.Multiline()) return SendMessageW(parent_, msg, wParam, lParam);
      break;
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
      if (IControlOwner* owner = edit_.Owner(); owner && owner->FocusedControl() != &edit_) owner->FocusControl(&edit_);
      return r;
    }
    case WM_PAINT: {
      const LRESULT r = Default(msg, wParam, lParam);
      PaintAbove();
      return r;
    }
    case WM_CONTEXTMENU:
      ShowMenu(lParam);
      return 0;
    case WM_GETOBJECT: {
      TEditName name = [alive = std::weak_ptr<int>(alive_), edit = &edit_]() -> std::optional<std::u16string> {
        if (alive.expired()) return std::nullopt;
        return edit->Accessible().Name;
      };
      if (LRESULT r = 0; AnswerEditObject(hwnd_.get(), std::move(name), wParam, lParam, r)) return r;
      break;
    }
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
  const IControlOwner* owner = edit_.Owner();
  if (!owner || !owner->HasAbove(edit_) || !UseGdiplus()) return;
  WindowDC dc(hwnd_.get());
  if (!dc) return;
  Gdiplus::Graphics g(dc.get());
  // Form coordinates, moved to where this window sits in the form.
  const RECT& placed = shownLook_.place;
  g.TranslateTransform(static_cast<Gdiplus::REAL>(-placed.left), static_cast<Gdiplus::REAL>(-placed.top));
  TGdiplusCanvas canvas(g, owner->OwnerScale());
  owner->PaintAbove(edit_, canvas, ClockNow());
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
  SetTextColor(dc, shownLook_.textColor);
  SetBkColor(dc, shownLook_.fillColor);
  m.result = reinterpret_cast<LRESULT>(TGdiPalette::Shared().Brush(shownLook_.fillColor));
  return true;
}

void InstallEditPeers() {
  SetEditPeerFactory([](TCustomEdit& edit, TWindowHandle form) -> std::unique_ptr<IEditPeer> {
    auto peer = std::make_unique<TWinEditPeer>(edit, reinterpret_cast<HWND>(form));
    if (!peer->Wnd()) return nullptr;
    return peer;
  });
}

}  // namespace ui
