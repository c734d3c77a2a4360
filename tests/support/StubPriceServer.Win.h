#pragma once
// The stub price server (tools/stub_price_server) driven from a test: started
// on 127.0.0.1 with a behaviour, asked for its addresses and the request
// lines it saw, always stopped on destruction.
#include <chrono>
#include <string>
#include <vector>

#include "support/Process.Win.h"

namespace testsupport {

// Unix seconds of now plus the offset, as text.
std::u16string UnixTimeText(std::chrono::seconds offset);

class StubPriceServer {
 public:
  // mode: ok, nolastupdated, unknown, html, empty, hang, gone, ratelimited,
  // redirect, huge (see the tool); price is JSON number text (for redirect,
  // the address); lastUpdated is Unix seconds.
  explicit StubPriceServer(const std::u16string& mode, const std::u16string& price = u"2.5",
                           const std::u16string& lastUpdated = UnixTimeText(-std::chrono::minutes(1)));
  ~StubPriceServer();
  StubPriceServer(const StubPriceServer&) = delete;
  StubPriceServer& operator=(const StubPriceServer&) = delete;

  bool Started() const { return port_ != 0; }
  // "http://127.0.0.1:PORT": the base of the simple/price format.
  std::u16string Origin() const;
  // "http://127.0.0.1:PORT/v2/": the base of the ticker format.
  std::u16string BaseURL() const;
  std::vector<std::string> Requests() const;

 private:
  TempDir dir_;
  Child child_;
  int port_ = 0;
};

// An origin on 127.0.0.1 where nothing listens: connections are refused.
std::u16string RefusedPriceOrigin();

}  // namespace testsupport
