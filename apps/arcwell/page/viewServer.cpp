/*
 * Each accepted socket becomes a Connection whose request head is read, answered from the history
 * and then closed, except that a GET of /events turns it into a stream that stays open. push()
 * appends an event to the history and queues it for the open streams. The constructor sets the
 * state up before the thread starts; after that, publish(), publishError() and the destructor
 * reach it by posting to the io_context. Asynchronous handlers hold shared pointers to the State
 * and the Connection they use, so neither is destroyed under a pending operation.
 */
#include "page/viewServer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <deque>
#include <set>
#include <thread>
#include <vector>

#include <asio.hpp>

#include "page/rangePage.h"
#include "page/rangeShot.h"

namespace arcwell::app {
namespace {

using asio::ip::tcp;

// The request streambuf's size limit: a head that fills it without a blank line ends the read with
// an error, and the connection closes unanswered.
constexpr std::size_t maxRequestHead = 8192;

// The empty line ends the event, so `data` must be a single line; dump() without indentation gives
// that.
std::string event(std::size_t id, const std::string& data)
{
    return "id: " + std::to_string(id) + "\ndata: " + data + "\n\n";
}

std::string response(const std::string& status, const std::string& type, const std::string& body)
{
    return "HTTP/1.1 " + status + "\r\nContent-Type: " + type +
           "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n" + body;
}

// The value of header `name` (its first line), empty without one; names in
// any case.
std::string headerValue(const std::string& head, const std::string& name)
{
    // Starting at the first line break skips the request line. On the last line `end` is npos,
    // which takes the rest of the text and ends the loop.
    for (std::size_t start = head.find("\r\n"); start != std::string::npos;) {
        start += 2;
        const std::size_t end = head.find("\r\n", start);
        const std::string line = head.substr(start, end - start);
        start = end;
        const std::size_t colon = line.find(':');
        // The colon must stand right behind a name of the same length; this also skips lines
        // without a colon and makes indexing `name` below valid.
        if (colon != name.size()) {
            continue;
        }
        bool same = true;
        for (std::size_t k = 0; k < colon && same; ++k) {
            same = std::tolower(static_cast<unsigned char>(line[k])) ==
                   std::tolower(static_cast<unsigned char>(name[k]));
        }
        if (same) {
            const std::size_t first = line.find_first_not_of(' ', colon + 1);
            return first == std::string::npos ? std::string() : line.substr(first);
        }
    }
    return {};
}

// The number after `key` in the text, or `otherwise`.
std::size_t numberAfter(const std::string& text, const std::string& key, std::size_t otherwise)
{
    const std::size_t at = text.find(key);
    if (at == std::string::npos) {
        return otherwise;
    }
    const char* first = text.data() + at + key.size();
    std::size_t value = otherwise;
    // Parsing stops at the first character that is no digit, so "from=12&x" gives 12; no digits or
    // a number too large for size_t gives `otherwise`.
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    return error == std::errc() && end != first ? value : otherwise;
}

}  // namespace

// Everything below runs on the server's thread, so that none of it needs a lock.
struct ViewServer::State : std::enable_shared_from_this<ViewServer::State> {
    struct Connection {
        tcp::socket socket;
        asio::streambuf request;
        asio::steady_timer headTimer;
        // The front entry is the one being written. A deque, because appending to it does not move
        // the strings a running write refers to.
        std::deque<std::string> outgoing;
        // Bytes in `outgoing`, those of the write in flight included until it completes.
        std::size_t queuedBytes = 0;
        // Also says which of the two counters, `requests` or `streams`, holds this connection.
        bool streaming = false;
        std::array<char, 512> ignored{};  // what a stream's browser sends, read to notice its close
        explicit Connection(tcp::socket s)
            : socket(std::move(s)), request(maxRequestHead), headTimer(socket.get_executor())
        {
        }
    };

    asio::io_context io;
    tcp::acceptor acceptor{io};
    std::string source;
    ViewLimits limits;
    std::deque<std::string> history;  // the last events' data, in order
    std::size_t firstEvent = 0;       // the id of history.front()
    std::set<std::shared_ptr<Connection>> connections;
    std::size_t requests = 0;  // connections not streaming
    std::size_t streams = 0;
    std::thread thread;
    std::uint16_t port = 0;

    // The id the next event will get: with firstEvent 3 and five events held, the ids are 3 to 7
    // and this is 8.
    std::size_t nextEvent() const { return firstEvent + history.size(); }

    void accept()
    {
        acceptor.async_accept([self = shared_from_this()](std::error_code error, tcp::socket socket) {
            if (error) {
                return;  // closed: the server is stopping
            }
            // At the limit the socket is destroyed as the handler returns, which closes it without
            // an answer; accepting goes on.
            if (self->requests < self->limits.requests) {
                auto connection = std::make_shared<Connection>(std::move(socket));
                self->connections.insert(connection);
                ++self->requests;
                self->read(connection);
            }
            self->accept();
        });
    }

    void read(const std::shared_ptr<Connection>& c)
    {
        // a head that does not arrive in time frees its slot
        c->headTimer.expires_after(limits.headTime);
        // Cancelling the timer also runs this handler, but with an error, so only a real expiry
        // closes. The closed socket then fails the pending read, whose own close() finds nothing
        // left to do.
        c->headTimer.async_wait([self = shared_from_this(), c](std::error_code error) {
            if (!error) {
                self->close(c);
            }
        });
        asio::async_read_until(
            c->socket, c->request, "\r\n\r\n",
            [self = shared_from_this(), c](std::error_code error, std::size_t) {
                c->headTimer.cancel();
                if (error) {
                    self->close(c);
                    return;
                }
                const std::string head(asio::buffers_begin(c->request.data()),
                                       asio::buffers_end(c->request.data()));
                self->answer(c, head);
            });
    }

    // Reads whatever a stream's browser sends, so that a closed tab is
    // noticed at once instead of at the next shot.
    void watch(const std::shared_ptr<Connection>& c)
    {
        // The peer's close completes this read with an error. The buffer lives in the Connection,
        // which the handler keeps alive, and its contents are dropped.
        c->socket.async_read_some(asio::buffer(c->ignored),
                                  [self = shared_from_this(), c](std::error_code error, std::size_t) {
                                      if (error) {
                                          self->close(c);
                                      } else {
                                          self->watch(c);
                                      }
                                  });
    }

    bool ownHost(const std::string& host) const
    {
        // The port is part of the comparison: on port 8080, "localhost:8080" matches and
        // "localhost" alone does not.
        const std::string suffix = ":" + std::to_string(port);
        return host == "127.0.0.1" + suffix || host == "localhost" + suffix;
    }

    void answer(const std::shared_ptr<Connection>& c, const std::string& head)
    {
        // "GET /events?from=5 HTTP/1.1" has its spaces at 3 and 18, giving the target
        // "/events?from=5" and the path "/events". Missing spaces only make the pieces run to the
        // end of the line.
        const std::size_t lineEnd = head.find("\r\n");
        const std::string line = head.substr(0, lineEnd);
        const std::size_t space = line.find(' ');
        const std::string method = line.substr(0, space);
        const std::size_t pathEnd = line.find(' ', space + 1);
        const std::string target = line.substr(space + 1, pathEnd - space - 1);
        const std::string path = target.substr(0, target.find('?'));
        if (!ownHost(headerValue(head, "Host"))) {
            send(c, response("403 Forbidden", "text/plain", "not this server's address\n"), true);
        } else if (method != "GET") {
            send(c, response("405 Method Not Allowed", "text/plain", "only GET\n"), true);
        } else if (path == "/" || path == "/index.html") {
            nlohmann::ordered_json session = rangeSessionJson(source, true);
            for (const std::string& data : history) {
                // the history holds only what the server made, never deeper
                // than rangeShotJson's objects
                nlohmann::ordered_json item = nlohmann::ordered_json::parse(data);
                // The "error" key alone tells the two kinds apart, so a shot's JSON must not have
                // a member of that name.
                if (item.contains("error")) {
                    session["errors"].push_back(item["error"]);
                } else {
                    session["shots"].push_back(std::move(item));
                }
            }
            // Taken in the same handler as the history, so no event can come in between: a stream
            // starting at this id neither repeats a shot of the page nor skips one, as long as the
            // history still holds it.
            session["next"] = nextEvent();
            send(c, response("200 OK", "text/html; charset=utf-8", rangePage(session)), true);
        } else if (path == "/events") {
            if (streams >= limits.streams) {
                send(c, response("503 Service Unavailable", "text/plain", "too many streams\n"),
                     true);
                return;
            }
            // A reconnection says which event it saw last; a first connection
            // says from which event on it needs them. What the history no
            // longer holds is gone.
            std::size_t from = numberAfter(target, "from=", nextEvent());
            const std::size_t last = numberAfter(head, "Last-Event-ID: ", nextEvent());
            if (last < nextEvent()) {
                from = last + 1;
            }
            from = std::max(from, firstEvent);
            // The flag and both counters change together, because close() picks the counter to
            // lower by the flag. This also frees the request slot for other page loads.
            c->streaming = true;
            --requests;
            ++streams;
            // There is no Content-Length, as the body has no known end. The retry field asks the
            // browser to wait 500 ms before it reconnects.
            std::string text =
                "HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nCache-Control: no-store\r\n"
                "Connection: keep-alive\r\n\r\nretry: 500\n\n";
            for (std::size_t k = from; k < nextEvent(); ++k) {
                text += event(k, history[k - firstEvent]);
            }
            send(c, std::move(text), false);
            watch(c);
        } else {
            send(c, response("404 Not Found", "text/plain", "not found\n"), true);
        }
    }

    void send(const std::shared_ptr<Connection>& c, std::string text, bool thenClose)
    {
        // Counted before the check, so the new text itself can exceed the limit. Only streams are
        // limited; a page may be of any size.
        c->queuedBytes += text.size();
        if (c->streaming && c->queuedBytes > limits.queuedBytes) {
            close(c);  // a stream that does not keep up: its browser reconnects
            return;
        }
        c->outgoing.push_back(std::move(text));
        if (thenClose) {
            c->outgoing.emplace_back();  // an empty entry: close once written
        }
        // The queue holds just what was added here, so no write is running and one must be
        // started. Otherwise the running write's handler gets to the new text; a second write at
        // once could mix the bytes of both on the socket.
        if (c->outgoing.size() == (thenClose ? 2u : 1u)) {
            write(c);
        }
    }

    void write(const std::shared_ptr<Connection>& c)
    {
        if (c->outgoing.front().empty()) {
            close(c);
            return;
        }
        // asio::buffer does not copy, so the front entry has to stay in place until the handler
        // runs.
        asio::async_write(c->socket, asio::buffer(c->outgoing.front()),
                          [self = shared_from_this(), c](std::error_code error, std::size_t) {
                              // closed meanwhile (the server stopping) even when
                              // the write itself went through
                              if (error || !c->socket.is_open()) {
                                  self->close(c);
                                  return;
                              }
                              c->queuedBytes -= c->outgoing.front().size();
                              c->outgoing.pop_front();
                              if (!c->outgoing.empty()) {
                                  self->write(c);
                              }
                          });
    }

    void close(const std::shared_ptr<Connection>& c)
    {
        // The timer, read, watch and write handlers may each close the same connection; being in
        // the set is what lets exactly one of them lower the counter.
        if (connections.erase(c) == 0) {
            return;  // closed before
        }
        (c->streaming ? streams : requests) -= 1;
        // The overloads taking an error code do not throw, for instance when the peer has already
        // disconnected.
        std::error_code ignored;
        c->headTimer.cancel();
        c->socket.shutdown(tcp::socket::shutdown_both, ignored);
        c->socket.close(ignored);
        // the text being written stays: a write in flight refers to it
    }

    void push(std::string data)
    {
        history.push_back(std::move(data));
        // At least one event is kept even for a limit of 0, since history.back() is read below.
        // With a limit of 1000, the 1001st event drops id 0, firstEvent becomes 1 and the new
        // event's id is 1 + 1000 - 1 = 1000.
        if (history.size() > std::max<std::size_t>(limits.history, 1)) {
            history.pop_front();
            ++firstEvent;
        }
        const std::string text = event(nextEvent() - 1, history.back());
        // Iterates over a copy, because send() may close a slow stream and so erase it from the
        // set.
        for (const auto& c : std::vector(connections.begin(), connections.end())) {
            if (c->streaming && c->socket.is_open()) {
                send(c, text, false);
            }
        }
    }
};

ViewServer::ViewServer(std::uint16_t port, std::string source, ViewLimits limits)
    : state_(std::make_shared<State>())
{
    state_->source = std::move(source);
    state_->limits = limits;
    // Port 0 lets the system choose, which is why the port is read back from the bound socket
    // below; ownHost() needs the real one.
    const tcp::endpoint endpoint(asio::ip::address_v4::loopback(), port);
    state_->acceptor.open(endpoint.protocol());
    state_->acceptor.set_option(tcp::acceptor::reuse_address(true));
    state_->acceptor.bind(endpoint);
    state_->acceptor.listen();
    state_->port = state_->acceptor.local_endpoint().port();
    // Must come before run(), which returns at once when there is no work pending. The thread
    // starts last, so a failure to open, bind or listen throws before there is a thread to join.
    state_->accept();
    state_->thread = std::thread([state = state_] { state->io.run(); });
}

ViewServer::~ViewServer()
{
    // Closing happens on the server's thread, where the sets and sockets are used. Once the
    // acceptor and the connections are closed, their handlers finish with errors, run() is out of
    // work and the join returns.
    asio::post(state_->io, [state = state_] {
        std::error_code ignored;
        state->acceptor.close(ignored);
        for (const auto& c : std::vector(state->connections.begin(), state->connections.end())) {
            state->close(c);
        }
    });
    state_->thread.join();
}

std::uint16_t ViewServer::port() const
{
    return state_->port;
}

void ViewServer::publish(nlohmann::ordered_json shot)
{
    // The shot is turned into text on the calling thread, and only the string crosses over.
    // Invalid UTF-8 is replaced instead of making dump() throw.
    asio::post(state_->io, [state = state_, data = shot.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)] { state->push(data); });
}

void ViewServer::publishError(const std::string& error)
{
    // An error gets an id and a place in the history like a shot, so a reconnecting page receives
    // those it missed too.
    const nlohmann::ordered_json message = {{"error", error}};
    asio::post(state_->io, [state = state_, data = message.dump()] { state->push(data); });
}

}  // namespace arcwell::app
