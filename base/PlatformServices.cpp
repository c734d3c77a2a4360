/*
 * Keeps one process-wide map from GUID to a type-erased shared pointer. The header's templates
 * pass the interface's kGuid and cast back with static_pointer_cast, so the GUID alone decides
 * which type a caller receives.
 */
#include "base/PlatformServices.h"

namespace ui {

PlatformServices& PlatformServices::Current() {
  static PlatformServices instance;
  return instance;
}

void PlatformServices::AddService(const Guid& id, std::shared_ptr<void> service) {
  // try_emplace keeps the existing entry when the GUID is taken, and the new pointer is dropped
  // before the throw.
  if (!services_.try_emplace(id, std::move(service)).second) {
    throw DuplicateServiceError("a platform service is already registered under this GUID");
  }
}

// Erasing an absent GUID does nothing. Callers that already got the pointer keep the service
// alive.
void PlatformServices::RemoveService(const Guid& id) { services_.erase(id); }

bool PlatformServices::SupportsService(const Guid& id) const { return services_.contains(id); }

std::shared_ptr<void> PlatformServices::GetService(const Guid& id) const {
  auto it = services_.find(id);
  // Returns a copy of the stored shared_ptr, so the caller shares ownership with the registry.
  return it == services_.end() ? nullptr : it->second;
}

}  // namespace ui
