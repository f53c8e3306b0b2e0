#include <gtest/gtest.h>

#include <chrono>
#include <string>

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

std::string get(const std::string& target, const std::string& headers = "")
{
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers + "\r\n";
}

TEST(ViewServer, ServesThePageWithTheShotsSoFar)
{
    ViewServer server(0, "range <1>");
    server.publish({{"name", "first"}});
    server.publishError("line 2: too fast");
    Client client(server.port(), get("/"));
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
    Client fromStart(server.port(), get("/events?from=0"));
    EXPECT_NE(fromStart.readUntil("before").find("Content-Type: text/event-stream"),
              std::string::npos);
    Client fromNow(server.port(), get("/events"));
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
    Client again(server.port(), get("/events", "Last-Event-ID: 1\r\n"));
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
        {get("/nothing"), "HTTP/1.1 404 Not Found"},
        {"POST / HTTP/1.1\r\nContent-Length: 0\r\n\r\n", "HTTP/1.1 405 Method Not Allowed"},
    };
    for (const auto& c : cases) {
        Client client(server.port(), c.request);
        EXPECT_EQ(client.readUntil("\r\n\r\n").rfind(c.status, 0), 0u) << c.request;
    }
}

}  // namespace
