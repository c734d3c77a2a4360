#include "ui/form/ClientFit.h"

#include <gtest/gtest.h>

namespace {

TEST(ClientFit, CutsOnlyWhatDoesNotFitAndAddsTheBarsItNeeds) {
  const ui::TPixelSize frame{16, 39};
  const ui::TPixelSize bars{17, 17};
  struct Case {
    const char* what;
    ui::TPixelSize designed, work;
    ui::TClientFit expected;
  };
  for (const Case& c : {
           // The generator at 100 %, 150 % and 200 % on a 1280 x 1024 screen.
           Case{"100 %", {400, 565}, {1280, 1024}, {{400, 565}, false, false}},
           Case{"150 %", {600, 848}, {1280, 1024}, {{600, 848}, false, false}},
           Case{"200 %", {800, 1130}, {1280, 1024}, {{800, 985}, true, false}},
           Case{"exactly fits", {800, 985}, {1280, 1024}, {{800, 985}, false, false}},
           Case{"too wide", {1300, 500}, {1280, 1024}, {{1264, 500}, false, true}},
           // The vertical bar's width pushes a width that just fitted over.
           Case{"bar makes it too wide", {1260, 1100}, {1280, 1024}, {{1247, 968}, true, true}},
           // The horizontal bar's height pushes a height that just fitted over.
           Case{"bar makes it too tall", {1300, 980}, {1280, 1024}, {{1247, 968}, true, true}},
           Case{"a tiny screen", {400, 565}, {10, 10}, {{1, 1}, true, true}},
       }) {
    const ui::TClientFit fit = ui::FitClient(c.designed, frame, bars, c.work);
    EXPECT_EQ(fit.Client.Width, c.expected.Client.Width) << c.what;
    EXPECT_EQ(fit.Client.Height, c.expected.Client.Height) << c.what;
    EXPECT_EQ(fit.VScroll, c.expected.VScroll) << c.what;
    EXPECT_EQ(fit.HScroll, c.expected.HScroll) << c.what;
  }
}

}  // namespace
