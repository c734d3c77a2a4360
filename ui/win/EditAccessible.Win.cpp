// The system's object for a native edit (text, value, caret, selection),
// passed through with one change: its name is the model's, since a label
// drawn by our toolkit is no window the system could take it from.
#include <utility>

#include "ui/win/Accessible.Win.h"
#include "ui/win/AccessibleCom.Win.h"

namespace ui {
namespace {

// Wraps the system's IAccessible for an edit and forwards every call to it, except the name of the
// object itself. It holds one reference to the inner object, which it releases when destroyed.
class TEditAccessible final : public TAccessibleUnknown<TEditAccessible> {
 public:
  TEditAccessible(IAccessible* inner, TEditName name) : inner_(inner), name_(std::move(name)) {}

  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override {
    if (!out) return E_POINTER;
    // Only the object's own name is replaced; names of children still come from the system object.
    if (child.vt == VT_I4 && child.lVal == CHILDID_SELF) {
      // name_ gives nullopt once its edit is gone. The reply then reports the object as
      // disconnected, with a null string.
      if (std::optional<std::u16string> name = name_()) return ReturnText(*name, out);
      *out = nullptr;
      return RPC_E_DISCONNECTED;
    }
    return inner_->get_accName(child, out);
  }
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** out) override { return inner_->get_accParent(out); }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* out) override { return inner_->get_accChildCount(out); }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT c, IDispatch** out) override { return inner_->get_accChild(c, out); }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT c, BSTR* out) override { return inner_->get_accValue(c, out); }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT c, BSTR* out) override {
    return inner_->get_accDescription(c, out);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT c, VARIANT* out) override { return inner_->get_accRole(c, out); }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT c, VARIANT* out) override { return inner_->get_accState(c, out); }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT c, BSTR* out) override { return inner_->get_accHelp(c, out); }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT c, LONG* topic) override {
    return inner_->get_accHelpTopic(file, c, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT c, BSTR* out) override {
    return inner_->get_accKeyboardShortcut(c, out);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override { return inner_->get_accFocus(out); }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override { return inner_->get_accSelection(out); }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT c, BSTR* out) override {
    return inner_->get_accDefaultAction(c, out);
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT c) override { return inner_->accSelect(flags, c); }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* l, LONG* t, LONG* w, LONG* h, VARIANT c) override {
    return inner_->accLocation(l, t, w, h, c);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG dir, VARIANT start, VARIANT* out) override {
    return inner_->accNavigate(dir, start, out);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* out) override { return inner_->accHitTest(x, y, out); }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT c) override { return inner_->accDoDefaultAction(c); }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT c, BSTR name) override { return inner_->put_accName(c, name); }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT c, BSTR value) override { return inner_->put_accValue(c, value); }

 private:
  friend class TAccessibleUnknown<TEditAccessible>;
  // The destructor is private and only the reference-counting base may run it. It releases the
  // reference that CreateStdAccessibleObject handed over.
  ~TEditAccessible() override { inner_->Release(); }

  IAccessible* inner_;
  TEditName name_;
};

}  // namespace

bool AnswerEditObject(HWND edit, TEditName name, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // Returns false for any other object id, or before accessibility is ready, so the caller falls
  // back to default handling.
  if (ObjectId(lParam) != OBJID_CLIENT || !AccessibilityReady()) return false;
  IAccessible* inner = nullptr;
  if (FAILED(CreateStdAccessibleObject(edit, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&inner))) ||
      !inner) {
    return false;
  }
  // The wrapper takes ownership of the inner reference. If creation failed above, nothing was made
  // and the message goes to default handling.
  auto* object = new TEditAccessible(inner, std::move(name));
  result = LresultFromObject(IID_IAccessible, wParam, object);
  // LresultFromObject keeps its own reference for the client, so the one made here is dropped.
  object->Release();
  return true;
}

}  // namespace ui
