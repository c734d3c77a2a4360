#pragma once
// The WinHTTP transport of the REST request.
#include <cstddef>
#include <memory>

#include "base/HttpClient.h"

namespace ui {

// The replies asked for are small JSON documents, a few hundred bytes:
// anything far larger is not one and is dropped unread rather than held in memory.
inline constexpr std::size_t kHttpReplyMaxBytes = 64 * 1024;

std::shared_ptr<IHttpGetService> CreateWinHttpGetService(std::size_t maxBytes = kHttpReplyMaxBytes);

// Registers the WinHTTP transport with the platform services (at start).
void RegisterWinHttpGetService();

}  // namespace ui
