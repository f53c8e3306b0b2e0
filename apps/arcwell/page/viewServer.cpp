#include "page/viewServer.h"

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

constexpr std::size_t maxRequestHead = 8192;
constexpr std::size_t maxConnections = 64;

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

// The number after `key` in the text, or `otherwise`.
std::size_t numberAfter(const std::string& text, const std::string& key, std::size_t otherwise)
{
    const std::size_t at = text.find(key);
    if (at == std::string::npos) {
        return otherwise;
    }
    const char* first = text.data() + at + key.size();
    std::size_t value = otherwise;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    return error == std::errc() && end != first ? value : otherwise;
}

}  // namespace

// Everything below runs on the server's thread, so that none of it needs a lock.
struct ViewServer::State : std::enable_shared_from_this<ViewServer::State> {
    struct Connection {
        tcp::socket socket;
        asio::streambuf request;
        std::deque<std::string> outgoing;
        bool streaming = false;
        explicit Connection(tcp::socket s) : socket(std::move(s)), request(maxRequestHead) {}
    };

    asio::io_context io;
    tcp::acceptor acceptor{io};
    std::string source;
    std::vector<std::string> history;  // every event's data, in order
    std::set<std::shared_ptr<Connection>> connections;
    std::thread thread;
    std::uint16_t port = 0;

    void accept()
    {
        acceptor.async_accept([self = shared_from_this()](std::error_code error, tcp::socket socket) {
            if (error) {
                return;  // closed: the server is stopping
            }
            if (self->connections.size() < maxConnections) {
                auto connection = std::make_shared<Connection>(std::move(socket));
                self->connections.insert(connection);
                self->read(connection);
            }
            self->accept();
        });
    }

    void read(const std::shared_ptr<Connection>& c)
    {
        asio::async_read_until(
            c->socket, c->request, "\r\n\r\n",
            [self = shared_from_this(), c](std::error_code error, std::size_t) {
                if (error) {
                    self->close(c);
                    return;
                }
                const std::string head(asio::buffers_begin(c->request.data()),
                                       asio::buffers_end(c->request.data()));
                self->answer(c, head);
            });
    }

    void answer(const std::shared_ptr<Connection>& c, const std::string& head)
    {
        const std::size_t lineEnd = head.find("\r\n");
        const std::string line = head.substr(0, lineEnd);
        const std::size_t space = line.find(' ');
        const std::string method = line.substr(0, space);
        const std::size_t pathEnd = line.find(' ', space + 1);
        const std::string target = line.substr(space + 1, pathEnd - space - 1);
        const std::string path = target.substr(0, target.find('?'));
        if (method != "GET") {
            send(c, response("405 Method Not Allowed", "text/plain", "only GET\n"), true);
        } else if (path == "/" || path == "/index.html") {
            nlohmann::ordered_json session = rangeSessionJson(source, true);
            for (const std::string& data : history) {
                nlohmann::ordered_json item = nlohmann::ordered_json::parse(data);
                if (item.contains("error")) {
                    session["errors"].push_back(item["error"]);
                } else {
                    session["shots"].push_back(std::move(item));
                }
            }
            session["next"] = history.size();
            send(c, response("200 OK", "text/html; charset=utf-8", rangePage(session)), true);
        } else if (path == "/events") {
            // A reconnection says which event it saw last; a first connection
            // says from which event on it needs them.
            std::size_t from = numberAfter(target, "from=", history.size());
            const std::size_t last = numberAfter(head, "Last-Event-ID: ", history.size());
            if (last < history.size()) {
                from = last + 1;
            }
            c->streaming = true;
            std::string text =
                "HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nCache-Control: no-store\r\n"
                "Connection: keep-alive\r\n\r\nretry: 500\n\n";
            for (std::size_t k = from; k < history.size(); ++k) {
                text += event(k, history[k]);
            }
            send(c, std::move(text), false);
        } else {
            send(c, response("404 Not Found", "text/plain", "not found\n"), true);
        }
    }

    void send(const std::shared_ptr<Connection>& c, std::string text, bool thenClose)
    {
        c->outgoing.push_back(std::move(text));
        if (thenClose) {
            c->outgoing.emplace_back();  // an empty entry: close once written
        }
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
        asio::async_write(c->socket, asio::buffer(c->outgoing.front()),
                          [self = shared_from_this(), c](std::error_code error, std::size_t) {
                              // closed meanwhile (the server stopping) even when
                              // the write itself went through
                              if (error || !c->socket.is_open()) {
                                  self->close(c);
                                  return;
                              }
                              c->outgoing.pop_front();
                              if (!c->outgoing.empty()) {
                                  self->write(c);
                              }
                          });
    }

    void close(const std::shared_ptr<Connection>& c)
    {
        std::error_code ignored;
        c->socket.shutdown(tcp::socket::shutdown_both, ignored);
        c->socket.close(ignored);
        // the text being written stays: a write in flight refers to it
        connections.erase(c);
    }

    void push(std::string data)
    {
        history.push_back(std::move(data));
        const std::string text = event(history.size() - 1, history.back());
        for (const auto& c : std::vector(connections.begin(), connections.end())) {
            if (c->streaming && c->socket.is_open()) {
                send(c, text, false);
            }
        }
    }
};

ViewServer::ViewServer(std::uint16_t port, std::string source)
    : state_(std::make_shared<State>())
{
    state_->source = std::move(source);
    const tcp::endpoint endpoint(asio::ip::address_v4::loopback(), port);
    state_->acceptor.open(endpoint.protocol());
    state_->acceptor.set_option(tcp::acceptor::reuse_address(true));
    state_->acceptor.bind(endpoint);
    state_->acceptor.listen();
    state_->port = state_->acceptor.local_endpoint().port();
    state_->accept();
    state_->thread = std::thread([state = state_] { state->io.run(); });
}

ViewServer::~ViewServer()
{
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
    asio::post(state_->io, [state = state_, data = shot.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)] { state->push(data); });
}

void ViewServer::publishError(const std::string& error)
{
    const nlohmann::ordered_json message = {{"error", error}};
    asio::post(state_->io, [state = state_, data = message.dump()] { state->push(data); });
}

}  // namespace arcwell::app
