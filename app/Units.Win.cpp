/*
 * Starts the program's units in a fixed order at startup and ends them in reverse order at exit.
 * StartUnits calls each start hook of kUnits and counts it in gStarted only after that hook
 * returns. EndUnits then runs end hooks only for the units whose start completed, beginning with
 * the last one started.
 */
#include "app/Units.Win.h"

#include <iterator>

#include "app/uSettingsPage.Win.h"
#include "base/win/HttpClient.Win.h"
#include "payment/uPriceSources.Win.h"
#include "qx/cli/QX.CLI.Win.h"
#include "qx/fix/QX.Fix.Scale.ComboBox.Win.h"
#include "qx/fix/QX.Fix.TaskbarIconClick.Win.h"
#include "qx/utils/QX.Utils.Form.Win.h"
#include "ui/testing/FormInspection.h"
#include "ui/win/Host.Win.h"
#include "ui/win/Inspection.Win.h"
#include "ui/win/WindowsServices.Win.h"

namespace app {
namespace {

// Tests drive the program from outside and read its forms.
void InstallFormInspection() { ui::SetFormDescriber(ui::DescribeForm); }

struct TUnit {
  void (*start)();
  void (*end)();  // may be null
};

// In start order.
constexpr TUnit kUnits[] = {
    {ui::RegisterWindowsServices, nullptr},
    {qx::utils::form_win::UnitStart, qx::utils::form_win::UnitEnd},
    {qx::cli::cli_win::UnitStart, nullptr},
    {qx::fix::taskbar_icon_click::UnitStart, qx::fix::taskbar_icon_click::UnitEnd},
    {qx::fix::scale_combobox::UnitStart, qx::fix::scale_combobox::UnitEnd},
    {ui::RegisterWinHttpGetService, nullptr},
    {payment::RegisterPriceSourcesSetting, nullptr},
    {RegisterSettingsPageService, nullptr},
    {ui::InstallWindowsHost, nullptr},
    {InstallFormInspection, nullptr},
};

// Count of leading kUnits entries whose start returned. If a start throws, the count stops short
// of that unit, so neither it nor any later unit gets an end call.
int gStarted = 0;

}  // namespace

void StartUnits() {
  for (const TUnit& unit : kUnits) {
    unit.start();
    ++gStarted;
  }
}

void EndUnits() {
  while (gStarted > 0) {
    // Predecrementing turns the count into the index of the last started unit; for example, a
    // count of 3 ends index 2, then 1, then 0.
    const TUnit& unit = kUnits[--gStarted];
    if (unit.end) unit.end();
  }
}

}  // namespace app
