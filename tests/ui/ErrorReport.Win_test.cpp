// An unexpected exception reaches the user as a message box with its text,
// read and closed here as a person would.
#include "ui/win/ErrorReport.Win.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <stdexcept>
#include <string>
#include <thread>

#include "support/Robot.Win.h"

namespace {

TEST(ErrorReport, TheUserReadsWhatWentWrong) {
  const std::u16string plain = u"An unexpected error ended the program.";
  struct Case {
    const char* name;
    std::exception_ptr error;
    std::u16string text;
  } cases[] = {
      {"a message", std::make_exception_ptr(std::runtime_error("layout resource missing: frmMain")),
       u"layout resource missing: frmMain"},
      {"a UTF-8 message", std::make_exception_ptr(std::runtime_error("\xE8\xA8\xAD\xE5\xAE\x9A")), u"\u8A2D\u5B9A"},
      {"an empty message", std::make_exception_ptr(std::runtime_error("")), plain},
      {"not an exception class", std::make_exception_ptr(42), plain},
  };
  for (const auto& c : cases) {
    std::thread shown([&c] { ui::ReportException(c.error); });
    const auto seen = testsupport::AnswerNextDialog(GetCurrentProcessId(), testsupport::RobotClick::Ok);
    shown.join();
    EXPECT_TRUE(seen.Clicked()) << c.name;
    EXPECT_EQ(seen.text, c.text) << c.name;
  }
}

TEST(ErrorReport, NoErrorShowsNothing) {
  ui::ReportException(nullptr);  // returns at once: no box waits for an answer
  EXPECT_EQ(ui::ExceptionText(std::make_exception_ptr(std::logic_error("x"))), u"x");
}

}  // namespace
