#pragma once
// The system's own edit control inside a TCustomEdit: typing, IME, the
// clipboard, undo and screen readers come from Windows; colours and font
// from the style, scaled with the form; every change by the user passes the
// model's validating hook before it is shown; Tab, Enter and Escape go to the
// form's routing; the context menu is ours so the owner can add items.
#include <windows.h>

#include <memory>
#include <string>

#include "base/win/UniqueHandle.Win.h"
#include "ui/controls/Edit.h"
#include "ui/win/Reflect.Win.h"

namespace ui {

class TWinEditPeer : public IEditPeer {
 public:
  TWinEditPeer(TCustomEdit& edit, HWND parent);
  ~TWinEditPeer() override;
  TWinEditPeer(const TWinEditPeer&) = delete;
  TWinEditPeer& operator=(const TWinEditPeer&) = delete;

  HWND Wnd() const { return hwnd_.get(); }
  void SetText(const std::u16string& text) override;
  std::size_t CaretPosition() const override;
  void SetCaretPosition(std::size_t position) override;
  void SetFocus() override;
  void FocusLeft() override;
  void Update() override;
  TWindowHandle Handle() const override { return reinterpret_cast<TWindowHandle>(hwnd_.get()); }

 private:
  // What the native window shows of the model.
  struct TEditLook {
    HFONT font = nullptr;
    COLORREF textColor = 0;
    COLORREF fillColor = 0;
    RECT place{};  // in the form's client area
    bool readOnly = false;
    bool enabled = true;
    bool visible = true;
  };

  static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                       DWORD_PTR self) noexcept;
  LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT Default(UINT msg, WPARAM wParam, LPARAM lParam);
  // Passes a change the edit just made through the model.
  void Reconcile();
  std::u16string ReadText() const;
  // The model's text as the native edit holds it (line ends, one line).
  std::u16string Shown(const std::u16string& text) const;
  TEditLook Wanted() const;
  bool RouteKey(WPARAM vk);
  void Paste();
  // Draws what the form paints over this window.
  void PaintAbove();
  void ShowMenu(LPARAM at);
  bool Colour(TReflectedMessage& m);

  TCustomEdit& edit_;
  HWND parent_;
  UniqueWindow hwnd_;
  std::u16string shown_;  // what the edit held after the last change
  bool applying_ = false;
  TEditLook shownLook_;
  bool hadAbove_ = false;
  // Alive while this peer is: screen-reader objects outlive it.
  std::shared_ptr<int> alive_ = std::make_shared<int>();
};

void InstallEditPeers();

}  // namespace ui
