/*
 * Serves a form window to MSAA screen readers. AnswerFormObject creates a TFormAccessible for each
 * WM_GETOBJECT request for OBJID_CLIENT. That object exposes the form as CHILDID_SELF and each
 * control in AccessibleControls as child id index+1. Every call first passes Live or Find, which
 * reject calls once the form's alive token expires, once the window is destroyed, or when they
 * arrive from another thread. Geometry goes through ScreenRect with the form's scale.
 * AnnounceChanges turns the watch's list of changes into WinEvents.
 */
#include "ui/win/Accessible.Win.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "base/ForcedQueue.h"
#include "ui/controls/Edit.h"
#include "ui/form/AccessibleTree.h"
#include "ui/form/Form.h"
#include "ui/win/AccessibleCom.Win.h"

namespace ui {
namespace {

// Roles without a case, including None, report the generic client role.
LONG RoleOf(TAccessibleRole role) {
  switch (role) {
    case TAccessibleRole::PushButton:
      return ROLE_SYSTEM_PUSHBUTTON;
    case TAccessibleRole::CheckButton:
      return ROLE_SYSTEM_CHECKBUTTON;
    case TAccessibleRole::StaticText:
      return ROLE_SYSTEM_STATICTEXT;
    case TAccessibleRole::Graphic:
      return ROLE_SYSTEM_GRAPHIC;
    case TAccessibleRole::ComboBox:
      return ROLE_SYSTEM_COMBOBOX;
    case TAccessibleRole::List:
      return ROLE_SYSTEM_LIST;
    case TAccessibleRole::ListItem:
      return ROLE_SYSTEM_LISTITEM;
    case TAccessibleRole::Text:
      return ROLE_SYSTEM_TEXT;
    case TAccessibleRole::None:
      break;
  }
  return ROLE_SYSTEM_CLIENT;
}

// Each of our state bits sets its MSAA counterpart; asFocusable|asChecked becomes
// STATE_SYSTEM_FOCUSABLE|STATE_SYSTEM_CHECKED, and bits outside the table are dropped.
LONG StatesOf(std::uint32_t states) {
  constexpr std::pair<std::uint32_t, LONG> kMap[] = {
      {asUnavailable, STATE_SYSTEM_UNAVAILABLE}, {asFocusable, STATE_SYSTEM_FOCUSABLE},
      {asFocused, STATE_SYSTEM_FOCUSED},         {asDefault, STATE_SYSTEM_DEFAULT},
      {asChecked, STATE_SYSTEM_CHECKED},         {asExpanded, STATE_SYSTEM_EXPANDED},
      {asCollapsed, STATE_SYSTEM_COLLAPSED},     {asSelectable, STATE_SYSTEM_SELECTABLE},
      {asSelected, STATE_SYSTEM_SELECTED},       {asReadOnly, STATE_SYSTEM_READONLY},
  };
  LONG out = 0;
  for (const auto& [ours, theirs] : kMap) {
    if (states & ours) out |= theirs;
  }
  return out;
}

// Child ids, roles and states all travel as VT_I4 variants.
void SetChild(VARIANT* v, LONG child) {
  v->vt = VT_I4;
  v->lVal = child;
}

// Holds a reference to the form without owning it; alive_ tells whether the form still exists, and
// thread_ is the thread that created the object.
class TFormAccessible final : public TAccessibleUnknown<TFormAccessible> {
 public:
  TFormAccessible(HWND hwnd, Form& form, std::weak_ptr<void> alive)
      : hwnd_(hwnd), form_(form), alive_(std::move(alive)), thread_(GetCurrentThreadId()) {}

  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (HRESULT hr = Live(); FAILED(hr)) return hr;
    // The parent is the window's standard object, so clients can move up into the window frame.
    return AccessibleObjectFromWindow(hwnd_, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                      reinterpret_cast<void**>(out));
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* out) override {
    if (!out) return E_POINTER;
    *out = 0;
    if (HRESULT hr = Live(); FAILED(hr)) return hr;
    *out = static_cast<LONG>(AccessibleControls(form_).size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    TControl* c = nullptr;
    if (HRESULT hr = Find(child, c); FAILED(hr)) return hr;
    // CHILDID_SELF has no control, so asking for the form as its own child is rejected.
    if (!c) return E_INVALIDARG;
    // A native edit is its own object; the others are simple elements of this one.
    const HWND native = NativeWindowOf(*c);
    // S_FALSE with a null object tells the client to address this child by id on this object.
    if (!native) return S_FALSE;
    return AccessibleObjectFromWindow(native, static_cast<DWORD>(OBJID_CLIENT), IID_IDispatch,
                                      reinterpret_cast<void**>(out));
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override {
    return Text(child, out, [this](TControl* c) {
      if (c) return c->Accessible().Name;
      // The buffer gets one extra slot for the terminator; resizing to the copied count drops it,
      // and a failed copy yields an empty caption.
      const int length = GetWindowTextLengthW(hwnd_);
      std::u16string caption(static_cast<std::size_t>(std::max(length, 0)) + 1, u'\0');
      caption.resize(static_cast<std::size_t>(
          GetWindowTextW(hwnd_, reinterpret_cast<wchar_t*>(caption.data()), static_cast<int>(caption.size()))));
      return caption;
    });
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* out) override {
    return Text(child, out, [](TControl* c) { return c ? c->Accessible().Value : std::u16string(); });
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override {
    return Text(child, out, [](TControl*) { return std::u16string(); });
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* out) override {
    return Text(child, out, [](TControl*) { return std::u16string(); });
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* out) override {
    return Text(child, out, [](TControl*) { return std::u16string(); });
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* out) override {
    return Text(child, out, [](TControl* c) { return c ? c->Accessible().DefaultAction : std::u16string(); });
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) override {
    if (file) *file = nullptr;
    if (topic) *topic = 0;
    return DISP_E_MEMBERNOTFOUND;
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* out) override {
    if (!out) return E_POINTER;
    out->vt = VT_EMPTY;
    TControl* c = nullptr;
    if (HRESULT hr = Find(child, c); FAILED(hr)) return hr;
    SetChild(out, c ? RoleOf(c->Accessible().Role) : ROLE_SYSTEM_CLIENT);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* out) override {
    if (!out) return E_POINTER;
    out->vt = VT_EMPTY;
    TControl* c = nullptr;
    if (HRESULT hr = Find(child, c); FAILED(hr)) return hr;
    // The form itself is focusable, and focused only while its window has focus and no control
    // inside does.
    LONG states = c ? StatesOf(c->Accessible().States) : STATE_SYSTEM_FOCUSABLE;
    if (!c && GetFocus() == hwnd_ && !form_.Focused()) states |= STATE_SYSTEM_FOCUSED;
    // A hidden window marks the form and every child invisible.
    if (!IsWindowVisible(hwnd_)) states |= STATE_SYSTEM_INVISIBLE;
    SetChild(out, states);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override {
    if (!out) return E_POINTER;
    out->vt = VT_EMPTY;
    if (HRESULT hr = Live(); FAILED(hr)) return hr;
    const HWND focus = GetFocus();
    // Focus outside this window and its children answers S_FALSE with an empty variant.
    if (focus != hwnd_ && !IsChild(hwnd_, focus)) return S_FALSE;
    const std::vector<TControl*> controls = AccessibleControls(form_);
    const auto at = std::find(controls.begin(), controls.end(), form_.Focused());
    // If the focused control is third in the list the answer is child id 3; no focus or an
    // unlisted control answers the form itself.
    SetChild(out, at == controls.end() ? CHILDID_SELF : static_cast<LONG>(at - controls.begin()) + 1);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override {
    if (!out) return E_POINTER;
    out->vt = VT_EMPTY;
    if (HRESULT hr = Live(); FAILED(hr)) return hr;
    const std::vector<TControl*> controls = AccessibleControls(form_);
    for (std::size_t i = 0; i < controls.size(); ++i) {
      // Only the first selected control is reported, even if several carry asSelected.
      if (controls[i]->Accessible().States & asSelected) {
        SetChild(out, static_cast<LONG>(i) + 1);
        return S_OK;
      }
    }
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
    TControl* c = nullptr;
    if (HRESULT hr = Find(child, c); FAILED(hr)) return hr;
    // Checked after Find, so a dead window or bad id reports that error before an unsupported flag
    // does.
    if (flags != SELFLAG_TAKEFOCUS) return E_INVALIDARG;
    if (!c) {
      SetFocus(hwnd_);
      return S_OK;
    }
    if (!c->CanFocus()) return E_FAIL;
    // When focus lies outside this window, the window takes focus first, before the control is
    // focused.
    if (GetFocus() != hwnd_ && !IsChild(hwnd_, GetFocus())) SetFocus(hwnd_);
    c->SetFocus();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
    if (!left || !top || !width || !height) return E_POINTER;
    *left = *top = *width = *height = 0;
    TControl* c = nullptr;
    if (HRESULT hr = Find(child, c); FAILED(hr)) return hr;
    RECT r{};
    if (c) {
      // A control's rectangle goes model to client through the form, then to screen pixels through
      // ScreenRect.
      r = ScreenRect(hwnd_, form_.Scale(), form_.ModelToClient(c->AccessibleRect()));
    } else {
      GetClientRect(hwnd_, &r);
      // Treats the RECT as two POINTs to map both corners from client to screen in one call.
      MapWindowPoints(hwnd_, nullptr, reinterpret_cast<POINT*>(&r), 2);
    }
    *left = r.left;
    *top = r.top;
    *width = r.right - r.left;
    *height = r.bottom - r.top;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* out) override {
    if (!out) return E_POINTER;
    out->vt = VT_EMPTY;
    TControl* c = nullptr;
    if (HRESULT hr = Find(start, c); FAILED(hr)) return hr;
    const LONG count = static_cast<LONG>(AccessibleControls(form_).size());
    // from is the control's child id, or CHILDID_SELF for the form.
    const LONG from = c ? start.lVal : CHILDID_SELF;
    LONG to = 0;
    switch (direction) {
      case NAVDIR_FIRSTCHILD:
        // From the form, the first child is 1 and the last is count; from a control, first or last
        // child gives 0, which the range check turns into S_FALSE.
        to = from == CHILDID_SELF ? 1 : 0;
        break;
      case NAVDIR_LASTCHILD:
        to = from == CHILDID_SELF ? count : 0;
        break;
      case NAVDIR_NEXT:
      case NAVDIR_DOWN:
      case NAVDIR_RIGHT:
        // With four controls, NEXT from 2 gives 3, while NEXT from 4 gives 5, which is out of
        // range.
        to = from == CHILDID_SELF ? 0 : from + 1;
        break;
      case NAVDIR_PREVIOUS:
      case NAVDIR_UP:
      case NAVDIR_LEFT:
        to = from == CHILDID_SELF ? 0 : from - 1;
        break;
      default:
        return E_INVALIDARG;
    }
    // Also covers a form with no controls, where count is 0.
    if (to < 1 || to > count) return S_FALSE;
    SetChild(out, to);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* out) override {
    if (!out) return E_POINTER;
    out->vt = VT_EMPTY;
    if (HRESULT hr = Live(); FAILED(hr)) return hr;
    RECT client{};
    GetClientRect(hwnd_, &client);
    POINT p{x, y};
    // p is client-relative only for the client test; the controls are compared in screen
    // coordinates against the untouched x and y.
    ScreenToClient(hwnd_, &p);
    if (!PtInRect(&client, p)) return S_FALSE;
    const std::vector<TControl*> controls = AccessibleControls(form_);
    // The smallest described rectangle holding the point: a row before its list.
    LONG best = CHILDID_SELF;
    LONG bestArea = 0;
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const RECT r = ScreenRect(hwnd_, form_.Scale(), form_.ModelToClient(controls[i]->AccessibleRect()));
      const LONG area = (r.right - r.left) * (r.bottom - r.top);
      // A later rectangle wins only if strictly smaller, so ties keep the earlier one; a 100x20
      // row beats the 100x200 list around it.
      if (PtInRect(&r, POINT{x, y}) && (best == CHILDID_SELF || area < bestArea)) {
        best = static_cast<LONG>(i) + 1;
        bestArea = area;
      }
    }
    SetChild(out, best);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    TControl* c = nullptr;
    if (HRESULT hr = Find(child, c); FAILED(hr)) return hr;
    if (!c) return DISP_E_MEMBERNOTFOUND;
    const TAccessibleInfo info = c->Accessible();
    if (info.DefaultAction.empty()) return DISP_E_MEMBERNOTFOUND;
    if (info.States & asUnavailable) return E_FAIL;
    // A click may open a modal window: the caller gets its answer first.
    ForceQueue([form = &form_, alive = alive_, c] {
      if (alive.expired()) return;
      const std::vector<TControl*> controls = AccessibleControls(*form);
      if (std::find(controls.begin(), controls.end(), c) != controls.end()) c->DoDefaultAction();
    });
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  // Whether the window is still there and the call is on its thread.
  HRESULT Live() const {
    // A destroyed form or window reports the object as disconnected.
    if (alive_.expired() || !IsWindow(hwnd_)) return RPC_E_DISCONNECTED;
    // Calls must stay on the window's thread, because the form is only touched from there.
    if (GetCurrentThreadId() != thread_) return RPC_E_WRONG_THREAD;
    return S_OK;
  }
  // The control of a child id; null for the form itself.
  HRESULT Find(const VARIANT& child, TControl*& out) const {
    out = nullptr;
    if (HRESULT hr = Live(); FAILED(hr)) return hr;
    if (child.vt != VT_I4) return E_INVALIDARG;
    if (child.lVal == CHILDID_SELF) return S_OK;
    const std::vector<TControl*> controls = AccessibleControls(form_);
    // Ids are 1-based: with three controls, ids 1 to 3 are valid and map to indices 0 to 2.
    if (child.lVal < 1 || child.lVal > static_cast<LONG>(controls.size())) return E_INVALIDARG;
    out = controls[static_cast<std::size_t>(child.lVal) - 1];
    return S_OK;
  }
  template <class F>
  HRESULT Text(const VARIANT& child, BSTR* out, const F& text) const {
    if (!out) return E_POINTER;
    *out = nullptr;
    TControl* c = nullptr;
    if (HRESULT hr = Find(child, c); FAILED(hr)) return hr;
    return ReturnText(text(c), out);
  }
  static HWND NativeWindowOf(const TControl& c) {
    const auto* edit = dynamic_cast<const TCustomEdit*>(&c);
    // Only edits have a native window; their peer handle is taken as the HWND.
    return edit ? reinterpret_cast<HWND>(edit->PeerHandle()) : nullptr;
  }

  HWND hwnd_;
  Form& form_;
  std::weak_ptr<void> alive_;
  DWORD thread_;
};

}  // namespace

RECT ScreenRect(HWND hwnd, float scale, const TRectF& r) {
  // Each corner is rounded separately: at scale 1.5, Left 10.2 becomes lround(15.3) = 15.
  POINT corners[2] = {{static_cast<LONG>(std::lround(r.Left * scale)), static_cast<LONG>(std::lround(r.Top * scale))},
                      {static_cast<LONG>(std::lround(r.Right * scale)),
                       static_cast<LONG>(std::lround(r.Bottom * scale))}};
  // Maps both corners from the window's client area to the screen.
  MapWindowPoints(hwnd, nullptr, corners, 2);
  return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

bool AnswerFormObject(HWND hwnd, Form& form, std::weak_ptr<void> alive, WPARAM wParam, LPARAM lParam,
                      LRESULT& result) {
  // Other object ids, or libraries that fail to load, return false so DefWindowProc answers.
  if (ObjectId(lParam) != OBJID_CLIENT || !AccessibilityReady()) return false;
  auto* object = new TFormAccessible(hwnd, form, std::move(alive));
  // LresultFromObject takes its own reference on the object.
  result = LresultFromObject(IID_IAccessible, wParam, object);
  // Drops the construction reference (refs_ starts at 1), leaving only the one held for the
  // client.
  object->Release();
  return true;
}

void AnnounceChanges(HWND hwnd, Form& form, TAccessibleWatch& watch) {
  // Update reports what changed since the previous call, so the watch carries state from one call
  // to the next.
  for (const TAccessibleChange& change : watch.Update(form)) {
    DWORD event = 0;
    switch (change.Event) {
      case TAccessibleEvent::Focus:
        event = EVENT_OBJECT_FOCUS;
        break;
      case TAccessibleEvent::StateChange:
        event = EVENT_OBJECT_STATECHANGE;
        break;
      case TAccessibleEvent::NameChange:
        event = EVENT_OBJECT_NAMECHANGE;
        break;
      case TAccessibleEvent::ValueChange:
        event = EVENT_OBJECT_VALUECHANGE;
        break;
      case TAccessibleEvent::Alert:
        event = EVENT_SYSTEM_ALERT;
        break;
      case TAccessibleEvent::Reorder:
        event = EVENT_OBJECT_REORDER;
        break;
    }
    // Each change is announced against the client object, with its child id.
    NotifyWinEvent(event, hwnd, OBJID_CLIENT, change.Child);
  }
}

}  // namespace ui
