#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include <asio.hpp>

#include "page/viewServer.h"

namespace {

using arcwell::app::ViewServer;
using asio::ip::tcp;
using namespace std::chrono_literals;

// A client with every read bounded in time.
class Client {
public:
    Client(std::uint16_t port, const std::string& request) : socket_(io_)
    {
        socket_.connect({asio::ip::address_v4::loopback(), port});
        asio::write(socket_, asio::buffer(request));
    }

    // What has arrived once `text` is among it, or after `timeout` whatever has.
    std::string readUntil(const std::string& text, std::chrono::milliseconds timeout = 1000ms)
    {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (received_.find(text) == std::string::npos && std::chrono::steady_clock::now() < end) {
            bool done = false;
            socket_.async_read_some(asio::buffer(buffer_), [&](std::error_code error, std::size_t n) {
                received_.append(buffer_, n);
                done = true;
                if (error) {
                    closed_ = true;
                }
            });
            io_.restart();
            io_.run_until(end);
            if (!done) {
                socket_.cancel();
                io_.restart();
                io_.run();
            }
            if (closed_) {
                break;
            }
        }
        return received_;
    }

private:
    asio::io_context io_;
    tcp::socket socket_;
    char buffer_[4096];
    std::string received_;
    bool closed_ = false;
};

std::string get(const ViewServer& server, const std::string& target,
                const std::string& headers = "")
{
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server.port()) +
           "\r\n" + headers + "\r\n";
}

TEST(ViewServer, ServesThePageWithTheShotsSoFar)
{
    ViewServer server(0, "range <1>");
    server.publish({{"name", "first"}});
    server.publishError("line 2: too fast");
    Client client(server.port(), get(server, "/"));
    const std::string page = client.readUntil("</html>");
    EXPECT_EQ(page.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << page.substr(0, 200);
    EXPECT_NE(page.find("Content-Type: text/html"), std::string::npos);
    EXPECT_NE(page.find(R"("live":true,"source":"range \u003c1>")"), std::string::npos);
    EXPECT_NE(page.find(R"("shots":[{"name":"first"}],"errors":["line 2: too fast"],"next":2)"),
              std::string::npos);
}

TEST(ViewServer, StreamsEachShotAsItIsPublished)
{
    ViewServer server(0, "live");
    server.publish({{"name", "before"}});
    Client fromStart(server.port(), get(server, "/events?from=0"));
    EXPECT_NE(fromStart.readUntil("before").find("Content-Type: text/event-stream"),
              std::string::npos);
    Client fromNow(server.port(), get(server, "/events"));
    fromNow.readUntil("retry:");

    server.publish({{"name", "after"}});
    EXPECT_NE(fromStart.readUntil("after").find("id: 0\ndata: {\"name\":\"before\"}\n\n"
                                                "id: 1\ndata: {\"name\":\"after\"}\n\n"),
              std::string::npos);
    const std::string now = fromNow.readUntil("after");
    EXPECT_NE(now.find("id: 1\ndata: {\"name\":\"after\"}\n\n"), std::string::npos) << now;
    EXPECT_EQ(now.find("before"), std::string::npos);

    // a reconnection gets what followed the last event it saw
    server.publish({{"name", "third"}});
    Client again(server.port(), get(server, "/events", "Last-Event-ID: 1\r\n"));
    const std::string missed = again.readUntil("third");
    EXPECT_NE(missed.find("id: 2\ndata: {\"name\":\"third\"}"), std::string::npos) << missed;
    EXPECT_EQ(missed.find("after"), std::string::npos);
}

TEST(ViewServer, AnswersOtherRequestsWithTheirStatus)
{
    ViewServer server(0, "live");
    const struct {
        std::string request;
        std::string status;
    } cases[] = {
        {get(server, "/nothing"), "HTTP/1.1 404 Not Found"},
        {"POST / HTTP/1.1\r\nHost: localhost:" + std::to_string(server.port()) +
             "\r\nContent-Length: 0\r\n\r\n",
         "HTTP/1.1 405 Method Not Allowed"},
        // another name for this machine (a page elsewhere, rebound to it), or none
        {"GET / HTTP/1.1\r\nHost: evil.example:" + std::to_string(server.port()) + "\r\n\r\n",
         "HTTP/1.1 403 Forbidden"},
        {"GET / HTTP/1.1\r\n\r\n", "HTTP/1.1 403 Forbidden"},
    };
    for (const auto& c : cases) {
        Client client(server.port(), c.request);
        EXPECT_EQ(client.readUntil("\r\n\r\n").rfind(c.status, 0), 0u) << c.request;
    }
}

// Slots a client holds: a request head that never ends is closed after its
// time, a stream whose browser went away is noticed at once, and streams and
// page loads are counted apart, so that neither kind locks out the other.
TEST(ViewServer, FreesTheSlotsOfClientsThatStall)
{
    arcwell::app::ViewLimits limits;
    limits.requests = 2;
    limits.streams = 2;
    limits.headTime = 300ms;
    limits.history = 3;
    ViewServer server(0, "live", limits);
    for (int k = 0; k < 5; ++k) {
        server.publish({{"name", "shot " + std::to_string(k)}});
    }
    {
        // two streams fill theirs, and the page still loads
        Client first(server.port(), get(server, "/events?from=0"));
        Client second(server.port(), get(server, "/events"));
        const std::string kept = first.readUntil("shot 4");
        EXPECT_EQ(kept.find("shot 1"), std::string::npos) << "beyond the history";
        EXPECT_NE(kept.find("id: 2\ndata: {\"name\":\"shot 2\"}"), std::string::npos) << kept;
        second.readUntil("retry:");
        Client third(server.port(), get(server, "/events"));
        EXPECT_EQ(third.readUntil("\r\n").rfind("HTTP/1.1 503", 0), 0u);
        Client page(server.port(), get(server, "/"));
        EXPECT_NE(page.readUntil("</html>").find("shot 4"), std::string::npos);
    }
    // the streams' clients closed: their slots are free without a shot
    std::this_thread::sleep_for(100ms);
    Client stream(server.port(), get(server, "/events"));
    EXPECT_EQ(stream.readUntil("retry:").rfind("HTTP/1.1 200 OK", 0), 0u);

    // two heads that never end hold the request slots only for their time
    Client silent1(server.port(), "GET / HTTP/1.1\r\n");
    Client silent2(server.port(), "GET / HTTP/1.1\r\n");
    std::this_thread::sleep_for(600ms);
    Client page(server.port(), get(server, "/"));
    EXPECT_NE(page.readUntil("</html>", 2000ms).find("200 OK"), std::string::npos);
}

// A stream whose reader stops reading is dropped once it falls behind by
// its bound, instead of growing its queue with every shot.
TEST(ViewServer, DropsAStreamThatDoesNotKeepUp)
{
    arcwell::app::ViewLimits limits;
    limits.queuedBytes = 64 * 1024;
    limits.streams = 1;
    ViewServer server(0, "live", limits);
    Client stalled(server.port(), get(server, "/events"));
    stalled.readUntil("retry:");
    const std::string padding(1000, 'x');
    for (int k = 0; k < 4000; ++k) {
        server.publish({{"name", "shot " + std::to_string(k)}, {"padding", padding}});
    }
    // the slot is free again: the stalled stream was dropped
    std::this_thread::sleep_for(200ms);
    Client next(server.port(), get(server, "/events"));
    EXPECT_EQ(next.readUntil("retry:").rfind("HTTP/1.1 200 OK", 0), 0u);
    const std::string got = stalled.readUntil("id: 3999", 3000ms);
    EXPECT_EQ(got.find("id: 3999"), std::string::npos) << "all of it was kept";
}

}  // namespace
