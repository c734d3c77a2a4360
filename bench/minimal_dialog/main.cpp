// The yardstick of the generator benchmark: the least a Win32 program does to
// open, on a button's click, a modal dialog of native controls about as many
// and of the same kinds as the generator window's (labels, one-line edits, a
// read-only multi-line edit, a check box, a drop-down list of the 36 currency
// codes, buttons, separator lines), built from an in-memory template.
#include <windows.h>

#include <initializer_list>
#include <string_view>
#include <vector>

#include "payment/uCoinMarketCap.h"

namespace {

// generator_bench finds the main window by this class.
constexpr wchar_t kClassName[] = L"KrvlBenchDialogOwner";
constexpr int kClientWidth = 270;
constexpr int kClientHeight = 263;
// Client pixels given as left, top, right, bottom, turned into a width and height when the button
// is created.
constexpr RECT kButton{8, 120, 262, 153};
// WindowProc opens the dialog only for a WM_COMMAND carrying this id.
constexpr int kOpenId = 100;
constexpr WORD kFontPoints = 8;

// Predefined control classes of a dialog template.
constexpr WORD kButtonClass = 0x0080;
constexpr WORD kEditClass = 0x0081;
constexpr WORD kStaticClass = 0x0082;
constexpr WORD kComboClass = 0x0085;

// Ids run from 200 to 210. kStatic is shared by every label and line because none is looked up,
// and the Close button uses IDCANCEL instead.
enum ItemId : WORD {
  kAddress = 200,
  kAmount,
  kLabel,
  kMessage,
  kKip21,
  kAmountExt,
  kAmountType,
  kGenerate,
  kResult,
  kCopy,
  kStatic,
};

// One control of the template, with position and size in dialog units and kind set to one of the
// class atoms above.
struct Item {
  WORD kind;
  DWORD style;
  short x, y, cx, cy;
  WORD id;
  const wchar_t* text;
};

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kEdit = kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kLine = kChild | SS_ETCHEDHORZ;

// Dialog units, laid out as the generator's 400 x 565 pixels.
constexpr Item kItems[] = {
    {kStaticClass, kChild, 5, 5, 257, 10, kStatic, L"KORVALCOIN Address"},
    {kEditClass, kEdit, 5, 17, 256, 13, kAddress, L""},
    {kStaticClass, kChild, 5, 42, 257, 10, kStatic, L"Amount"},
    {kEditClass, kEdit, 5, 54, 256, 13, kAmount, L""},
    {kStaticClass, kChild, 5, 79, 257, 10, kStatic, L"Label (Optional)"},
    {kEditClass, kEdit, 5, 91, 256, 13, kLabel, L""},
    {kStaticClass, kChild, 5, 116, 257, 10, kStatic, L"Message (Optional)"},
    {kEditClass, kEdit, 5, 128, 256, 13, kMessage, L""},
    {kButtonClass, kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 5, 141, 40, 12, kKip21, L"KIP21"},
    {kStaticClass, kLine, 0, 155, 267, 1, kStatic, L""},
    {kStaticClass, kChild, 5, 165, 257, 10, kStatic, L"Amount with Currency (Optional)"},
    {kEditClass, kEdit | WS_DISABLED, 5, 177, 256, 13, kAmountExt, L""},
    {kStaticClass, kChild, 5, 201, 257, 10, kStatic, L"AmountType (Optional)"},
    {kComboClass, kChild | WS_TABSTOP | WS_VSCROLL | WS_DISABLED | CBS_DROPDOWNLIST, 5, 213, 257, 120, kAmountType,
     L""},
    {kStaticClass, kLine, 0, 234, 267, 1, kStatic, L""},
    {kButtonClass, kChild | WS_TABSTOP | WS_DISABLED | BS_DEFPUSHBUTTON, 72, 243, 123, 17, kGenerate, L"Generate"},
    {kStaticClass, kLine, 0, 269, 267, 1, kStatic, L""},
    {kStaticClass, kChild, 5, 275, 257, 10, kStatic, L"Result"},
    {kEditClass, kChild | WS_BORDER | WS_TABSTOP | ES_MULTILINE | ES_READONLY, 5, 287, 256, 34, kResult, L""},
    {kButtonClass, kChild | WS_TABSTOP | WS_DISABLED, 5, 327, 123, 17, kCopy, L"Copy"},
    {kButtonClass, kChild | WS_TABSTOP, 139, 327, 123, 17, IDCANCEL, L"Close"},
    {kStaticClass, WS_CHILD | SS_CENTER, 87, 160, 93, 30, kStatic, L"Copied"},
};

class Template {
 public:
  Template() {
    // DS_SETFONT makes the point size and face follow the title; WS_VISIBLE shows the dialog as
    // soon as it is created.
    Dword(DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
    Dword(0);
    // Menu 0 and class 0 mean no menu and the default dialog class.
    Words({static_cast<WORD>(std::size(kItems)), 0, 0, 267, 348, 0, 0});  // count, x, y, cx, cy, menu, class
    String(L"bench dialog");
    words_.push_back(kFontPoints);
    String(L"MS Shell Dlg");
    for (const Item& item : kItems) {
      // The header ends at 38 words (4 + 7 + 13 for the title + 1 + 13 for the face), so the first
      // item needs no pad. That item adds 31 words, making 69, so one zero word goes before the
      // second.
      if (words_.size() % 2) words_.push_back(0);  // items start on a DWORD
      Dword(item.style);
      Dword(0);
      // 0xFFFF before kind marks the class as a predefined atom rather than a name.
      Words({static_cast<WORD>(item.x), static_cast<WORD>(item.y), static_cast<WORD>(item.cx),
             static_cast<WORD>(item.cy), item.id, 0xFFFF, item.kind});
      String(item.text);
      words_.push_back(0);  // no creation data
    }
  }
  // Points into words_, so it is valid only while this Template lives unchanged, which is why
  // WindowProc keeps one static.
  const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  // Low word first, the order a DWORD takes in the template.
  void Dword(DWORD value) { Words({LOWORD(value), HIWORD(value)}); }
  void Words(std::initializer_list<WORD> values) {
    for (WORD w : values) words_.push_back(w);
  }
  void String(std::wstring_view text) {
    for (wchar_t c : text) words_.push_back(c);
    words_.push_back(0);
  }
  std::vector<WORD> words_;  // a WORD vector's storage is DWORD-aligned, as the template must be
};

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) noexcept {
  switch (message) {
    case WM_INITDIALOG: {
      HWND combo = GetDlgItem(dialog, kAmountType);
      for (std::u16string_view code : payment::CMC_CURRENCIES) {
        // Widens each char16_t to wchar_t, giving the NUL-terminated text CB_ADDSTRING reads.
        const std::wstring item(code.begin(), code.end());
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
      }
      // A start of -1 searches the whole list; if "JPY" is absent the result is CB_ERR, and
      // CB_SETCURSEL then leaves nothing selected.
      SendMessageW(combo, CB_SETCURSEL, SendMessageW(combo, CB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>(L"JPY")),
                   0);
      SetFocus(GetDlgItem(dialog, kAddress));
      // FALSE because focus was set here; TRUE would let the system move focus to the first tab
      // stop.
      return FALSE;
    }
    case WM_COMMAND:
      // Only Close (IDCANCEL, also sent by Esc and the caption's close box) ends the dialog, and
      // every command is reported as handled.
      if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, IDCANCEL);
      return TRUE;
    default:
      return FALSE;
  }
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) == kOpenId) {
        // Built on the first click only, and later openings reuse the same words.
        static const Template dialog;
        // Modal: it runs its own message loop and returns only after EndDialog.
        DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialog.Get(), window, DialogProc, 0);
      }
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.lpszClassName = kClassName;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // The system color index plus one is the convention for a class background brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  RegisterClassW(&wc);
  constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
  RECT frame{0, 0, kClientWidth, kClientHeight};
  // Grows the rectangle by the caption and borders, so the client area comes out at 270 x 263
  // pixels.
  AdjustWindowRect(&frame, kStyle, FALSE);
  HWND window = CreateWindowExW(0, kClassName, L"bench", kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                                frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
  CreateWindowExW(0, L"BUTTON", L"Create BIP21 URI...", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                  kButton.left, kButton.top, kButton.right - kButton.left, kButton.bottom - kButton.top, window,
                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(kOpenId)), instance, nullptr);
  ShowWindow(window, SW_SHOWNORMAL);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    // Gives the main window dialog keyboard handling, such as Tab and Enter on its button.
    if (!IsDialogMessageW(window, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  return 0;
}
