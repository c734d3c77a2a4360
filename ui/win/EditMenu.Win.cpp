// The edit's context menu: the system's commands, then the owner's items.
#include "ui/win/EditPeer.Win.h"

#include <vector>

#include "base/win/UniqueHandle.Win.h"
#include "base/win/WinText.Win.h"
#include "ui/style/Translation.h"

namespace ui {
namespace {

// Id 0 is left unused because TrackPopupMenu with TPM_RETURNCMD returns 0 when the menu is
// dismissed. Owner item i gets id 100 + i.
enum MenuCommand : UINT { cmdUndo = 1, cmdCut, cmdCopy, cmdPaste, cmdDelete, cmdSelectAll, cmdOwnerFirst = 100 };

using UniqueMenu = UniqueAny<HMENU, DestroyMenu, nullptr>;

}  // namespace

void TWinEditPeer::ShowMenu(LPARAM at) {
  HWND hwnd = hwnd_.get();
  // Focus comes first so the caret read and the commands sent below act on this edit.
  if (GetFocus() != hwnd) ::SetFocus(hwnd);
  POINT pt{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
  // An lParam of -1 means the menu was opened from the keyboard. GetCaretPos gives client
  // coordinates, which are then turned into screen ones.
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
  // Disabled when the text is empty or already fully selected. For example, with a length of 5 and
  // a selection of 0..5 it is greyed.
  add(cmdSelectAll, u"Select All", length > 0 && !(start == 0 && end == length));
  // The owner's items; a copy, since a click may change the list.
  const std::vector<TEditMenuItem> items = edit_.MenuItems;
  if (!items.empty()) AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
  for (std::size_t i = 0; i < items.size(); ++i) {
    // An item without an Enabled callback is always enabled.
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
      // The index is checked against the copy. With 2 items, id 101 maps to index 1 and id 102 is
      // ignored.
      if (command >= cmdOwnerFirst && command - cmdOwnerFirst < items.size()) {
        if (const auto& click = items[command - cmdOwnerFirst].OnClick) click();
      }
      break;
  }
}

}  // namespace ui
