#pragma once
// The price-sources setting read from the current user's registry.

namespace payment {

// Registers the registry reader of the setting with the platform services (at start).
void RegisterPriceSourcesSetting();

}  // namespace payment
