// The REST request over whatever transport is registered: the URL it builds
// from the template and the segments, and what reaches the response.
#include "base/HttpClient.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/ScopedService.h"

namespace {

using namespace std::chrono_literals;

// Stands in for the transport: records each URL and deadline it is asked for and returns whatever
// reply the test has set.
class FakeHttp final : public ui::IHttpGetService {
 public:
  ui::THttpReply reply;
  std::vector<std::u16string> urls;
  std::vector<ui::TDeadline> deadlines;
  ui::THttpReply Get(const std::u16string& url, ui::TDeadline deadline) override {
    urls.push_back(url);
    deadlines.push_back(deadline);
    return reply;
  }
};

// A segment fills every {NAME} of its name, and the value it puts in is not searched again for
// that same name. A later segment still replaces a name that an earlier value brought in, as in
// the {A}/{B} case. A repeated AddURLSegment for one name keeps the later value. Unknown names
// stay as written, and the client's base URL goes in front.
TEST(RESTRequest, SegmentsFillEveryPlaceOfTheirNameOnce) {
  struct Segment {
    std::u16string name, value;
  };
  struct Case {
    const char* name;
    std::u16string resource;
    std::vector<Segment> segments;
    std::u16string url;
  } cases[] = {
      {"plain", u"ticker/{COINCODE}/?convert={CURRENCY}", {{u"COINCODE", u"2931"}, {u"CURRENCY", u"JPY"}},
       u"https://h.example/v2/ticker/2931/?convert=JPY"},
      {"a later value replaces", u"t/{C}", {{u"C", u"JPY"}, {u"C", u"EUR"}}, u"https://h.example/v2/t/EUR"},
      {"every place", u"{C}/{C}", {{u"C", u"x"}}, u"https://h.example/v2/x/x"},
      {"a value holding its own name", u"{C}-{C}", {{u"C", u"{C}"}}, u"https://h.example/v2/{C}-{C}"},
      {"a value holding another name", u"{A}/{B}", {{u"A", u"{B}"}, {u"B", u"b"}}, u"https://h.example/v2/b/b"},
      {"unknown names stay", u"t/{C}/{D}", {{u"C", u"1"}}, u"https://h.example/v2/t/1/{D}"},
      {"no template", u"", {{u"C", u"1"}}, u"https://h.example/v2/"},
  };
  ui::TRESTClient client{u"https://h.example/v2/"};
  for (const auto& c : cases) {
    ui::TRESTRequest request;
    request.Client = &client;
    request.Resource = c.resource;
    for (const auto& s : c.segments) request.AddURLSegment(s.name, s.value);
    EXPECT_EQ(request.FullURL(), c.url) << c.name;
  }
  // Without a client the URL is just the filled-in resource, with no base in front.
  ui::TRESTRequest noClient;
  noClient.Resource = u"t/{C}";
  noClient.AddURLSegment(u"C", u"1");
  EXPECT_EQ(noClient.FullURL(), u"t/1");
}

TEST(RESTRequest, ExecuteHandsTheReplyToTheResponse) {
  const auto http = std::make_shared<FakeHttp>();
  // Registers the fake as the transport for the rest of the test.
  const testsupport::ScopedService<ui::IHttpGetService> transport(http);
  ui::TRESTClient client{u"https://h.example/"};
  ui::TRESTResponse response;
  ui::TRESTRequest request;
  request.Client = &client;
  request.Response = &response;
  request.Resource = u"p/{C}";
  request.AddURLSegment(u"C", u"JPY");
  const ui::TDeadline deadline = std::chrono::steady_clock::now() + 1s;

  // Any status counts as a reply; only the transport's failure does not.
  http->reply = {true, 429, "slow down"};
  // A 429 status still makes Execute return true, and the status and content land in the response.
  EXPECT_TRUE(request.Execute(deadline));
  EXPECT_EQ(response.Reply.StatusCode, 429);
  EXPECT_EQ(response.Reply.Content, "slow down");
  // A default reply, whose Completed flag is false, makes Execute fail and is still copied into
  // the response.
  http->reply = {};
  EXPECT_FALSE(request.Execute(deadline));
  EXPECT_FALSE(response.Reply.Completed);
  // Both calls went out with the same filled-in URL and with the caller's deadline unchanged.
  EXPECT_EQ(http->urls, (std::vector<std::u16string>{u"https://h.example/p/JPY", u"https://h.example/p/JPY"}));
  EXPECT_EQ(http->deadlines, (std::vector<ui::TDeadline>{deadline, deadline}));

  // Without a response there is nowhere to put a reply: nothing is asked.
  request.Response = nullptr;
  // Without a response, Execute returns false before the transport is called, so the URL count
  // stays at two.
  EXPECT_FALSE(request.Execute(deadline));
  EXPECT_EQ(http->urls.size(), 2u);
}

TEST(RESTRequest, NoTransportIsAFailedRequest) {
  // No transport is registered here, and Execute returns false rather than failing the test.
  const testsupport::ScopedService<ui::IHttpGetService> none;
  ui::TRESTResponse response;
  ui::TRESTRequest request;
  request.Response = &response;
  request.Resource = u"https://h.example/";
  EXPECT_FALSE(request.Execute(std::chrono::steady_clock::now() + 1s));
}

}  // namespace
