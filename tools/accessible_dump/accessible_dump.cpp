// Reads a window's accessible tree from outside, as a screen reader does
// (AccessibleObjectFromWindow, AccessibleChildren), and writes it as UTF-8
// JSON: accessible_dump WINDOW OUTFILE, WINDOW as a decimal handle.
// Exit code 0 when written, 1 for bad arguments, 2 when the window has no
// object, 3 when the file cannot be written.
#include <windows.h>
#include <oleacc.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Text.h"

namespace {

using nlohmann::json;

// Releases a COM interface on every path.
template <class T>
class ComRef {
 public:
  ComRef() = default;
  explicit ComRef(T* p) : p_(p) {}
  ~ComRef() {
    if (p_) p_->Release();
  }
  ComRef(const ComRef&) = delete;
  ComRef& operator=(const ComRef&) = delete;
  T** Out() { return &p_; }
  T* operator->() const { return p_; }
  T* get() const { return p_; }

 private:
  T* p_ = nullptr;
};

std::string Utf8(const wchar_t* text, std::size_t length) {
  return ui::ToUtf8(std::u16string(reinterpret_cast<const char16_t*>(text), length));
}

// A text property; null when the object has none.
template <class F>
json TextOf(F get) {
  BSTR text = nullptr;
  if (get(&text) != S_OK || !text) return nullptr;
  json out = Utf8(text, SysStringLen(text));
  SysFreeString(text);
  return out;
}

std::string RoleName(LONG role) {
  wchar_t buffer[128] = {};
  const UINT length = GetRoleTextW(static_cast<DWORD>(role), buffer, 128);
  return Utf8(buffer, length);
}

json StateNames(LONG states) {
  json out = json::array();
  for (int bit = 0; bit < 31; ++bit) {
    const DWORD flag = 1u << bit;
    if (!(static_cast<DWORD>(states) & flag)) continue;
    wchar_t buffer[128] = {};
    const UINT length = GetStateTextW(flag, buffer, 128);
    out.push_back(Utf8(buffer, length));
  }
  return out;
}

json Describe(IAccessible* object, LONG id) {
  VARIANT child{};
  child.vt = VT_I4;
  child.lVal = id;
  json node;
  node["id"] = id;
  node["name"] = TextOf([&](BSTR* t) { return object->get_accName(child, t); });
  node["value"] = TextOf([&](BSTR* t) { return object->get_accValue(child, t); });
  node["action"] = TextOf([&](BSTR* t) { return object->get_accDefaultAction(child, t); });
  VARIANT v{};
  if (object->get_accRole(child, &v) == S_OK && v.vt == VT_I4) node["role"] = RoleName(v.lVal);
  VARIANT s{};
  if (object->get_accState(child, &s) == S_OK && s.vt == VT_I4) node["state"] = StateNames(s.lVal);
  LONG left = 0, top = 0, width = 0, height = 0;
  if (object->accLocation(&left, &top, &width, &height, child) == S_OK) node["location"] = {left, top, width, height};
  return node;
}

json Tree(IAccessible* root) {
  json tree = Describe(root, CHILDID_SELF);
  LONG count = 0;
  root->get_accChildCount(&count);
  std::vector<VARIANT> children(static_cast<std::size_t>(count > 0 ? count : 0));
  LONG got = 0;
  if (count > 0) AccessibleChildren(root, 0, count, children.data(), &got);
  tree["children"] = json::array();
  for (LONG i = 0; i < got; ++i) {
    VARIANT& c = children[static_cast<std::size_t>(i)];
    if (c.vt == VT_I4) {
      tree["children"].push_back(Describe(root, c.lVal));
    } else if (c.vt == VT_DISPATCH && c.pdispVal) {
      // A child with an object of its own (a native edit).
      ComRef<IAccessible> object;
      if (SUCCEEDED(c.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(object.Out())))) {
        json node = Describe(object.get(), CHILDID_SELF);
        node["id"] = i + 1;
        tree["children"].push_back(node);
      }
      c.pdispVal->Release();
    }
  }
  return tree;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fputs("usage: accessible_dump WINDOW OUTFILE\n", stderr);
    return 1;
  }
  const HWND window = reinterpret_cast<HWND>(static_cast<INT_PTR>(_wtoi64(argv[1])));
  if (!IsWindow(window)) return 1;
  if (FAILED(CoInitialize(nullptr))) return 2;
  json tree;
  {
    ComRef<IAccessible> root;
    const HRESULT hr = AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                  reinterpret_cast<void**>(root.Out()));
    if (FAILED(hr) || !root.get()) {
      std::fprintf(stderr, "no accessible object: 0x%08lx\n", static_cast<unsigned long>(hr));
      return 2;
    }
    tree = Tree(root.get());
  }
  CoUninitialize();
  std::ofstream out(std::filesystem::path(argv[2]), std::ios::binary);
  out << tree.dump(2) << '\n';
  return out.good() ? 0 : 3;
}
