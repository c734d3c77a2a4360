#pragma once
// A plain visible window of no form, as another program's would be: the
// place activation goes when the user turns away from this program.
#include "base/win/UniqueHandle.Win.h"

namespace testsupport {

ui::UniqueWindow OtherProgramWindow();

}  // namespace testsupport
