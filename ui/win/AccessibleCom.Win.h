#pragma once
// What the screen-reader objects share: loading the libraries they call,
// text out as BSTR, and a reference count.
#include <windows.h>
#include <oleacc.h>

#include <string>

#include "base/win/DelayLoad.Win.h"

namespace ui {

// oleacc, ole32 and oleaut32, loaded at the first question of a screen
// reader; the UI thread joins COM then (answers are marshalled from it).
// COM, not OLE: OLE would put a clipboard window of its own in the way of
// the clipboard guard.
inline bool AccessibilityReady() {
  if (!OleaccLibrary().Load() || !Ole32Library().Load() || !OleautLibrary().Load()) return false;
  thread_local const bool joined = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  (void)joined;
  return true;
}

// S_FALSE and no text for an empty one, as the standard objects answer.
inline HRESULT ReturnText(const std::u16string& text, BSTR* out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (text.empty()) return S_FALSE;
  *out = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

// The object id of WM_GETOBJECT: OBJID_CLIENT arrives zero-extended on 64-bit.
inline LONG ObjectId(LPARAM lParam) { return static_cast<LONG>(static_cast<DWORD>(lParam)); }

// IUnknown for an object that is IAccessible (and so IDispatch) only.
template <class Self>
class TAccessibleUnknown : public IAccessible {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (riid != IID_IUnknown && riid != IID_IDispatch && riid != IID_IAccessible) return E_NOINTERFACE;
    *out = static_cast<IAccessible*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&refs_);
    if (left == 0) delete static_cast<Self*>(this);
    return static_cast<ULONG>(left);
  }
  // Screen readers call IAccessible directly; late binding is not offered.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

 protected:
  virtual ~TAccessibleUnknown() = default;

 private:
  LONG refs_ = 1;
};

}  // namespace ui
