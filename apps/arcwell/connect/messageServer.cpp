#include "connect/messageServer.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include <asio.hpp>

namespace arcwell::app {
namespace {

using asio::ip::tcp;

class Connection;

constexpr std::chrono::milliseconds acceptRetryDelay{100};
constexpr std::chrono::milliseconds drainPoll{20};

struct Registry {
    std::mutex mutex;
    std::set<std::shared_ptr<Connection>> open;
    std::vector<std::size_t> perThread;  // open connections on each serving thread
};

// One client. Every handler of a connection runs on the one thread that
// serves its socket's io_context, so its buffer, framer and queue need no
// lock; it stays alive through the shared_ptr each pending operation holds,
// and through the registry until it closes.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(tcp::socket socket, std::size_t thread, const ServerLimits& limits,
               const FrameHandler& handler, Registry& registry)
        : socket_(std::move(socket)),
          thread_(thread),
          idleTimer_(socket_.get_executor()),
          limits_(limits),
          handler_(handler),
          registry_(registry),
          framer_(limits.messageBytes)
    {
    }

    void start()
    {
        armTimer(limits_.idle);
        read();
    }

    tcp::socket::executor_type executor() { return socket_.get_executor(); }

    // Safe from any thread.
    void close()
    {
        asio::post(socket_.get_executor(), [self = shared_from_this()] { self->shut(); });
    }

    // Safe from any thread: reads no more, and closes once the answers
    // computed so far are written.
    void drain()
    {
        asio::post(socket_.get_executor(), [self = shared_from_this()] { self->stopReading(); });
    }

    // Sends one answer and closes, for a client refused at the limit.
    void refuse(std::string answer)
    {
        closing_ = true;
        enqueue(std::move(answer));
    }

private:
    // The idle time after a complete message, the message time after the
    // first byte of one; either closes the connection when it runs out. Only
    // the deadline moves with each message: the timer is set again only when
    // the new deadline comes before the one it waits for (a message begun),
    // and one that wakes early waits on for the rest. Cancelling and setting
    // the timer for every message cost each message a handler of its own.
    void armTimer(std::chrono::milliseconds time)
    {
        deadline_ = std::chrono::steady_clock::now() + time;
        if (!timerWaiting_ || deadline_ < idleTimer_.expiry()) {
            waitForDeadline();
        }
    }

    void waitForDeadline()
    {
        idleTimer_.expires_at(deadline_);
        timerWaiting_ = true;
        idleTimer_.async_wait([self = shared_from_this()](const asio::error_code& error) {
            self->onTimer(error);
        });
    }

    void onTimer(const asio::error_code& error)
    {
        if (error == asio::error::operation_aborted || shut_) {
            // set again (its new wait is pending) or the connection closed
            return;
        }
        timerWaiting_ = false;
        if (std::chrono::steady_clock::now() < deadline_) {
            waitForDeadline();
            return;
        }
        shut();
    }

    void stopReading()
    {
        if (shut_) {
            return;
        }
        stopping_ = true;
        closing_ = true;
        asio::error_code ignored;
        idleTimer_.cancel();
        socket_.shutdown(tcp::socket::shutdown_receive, ignored);
        if (queue_.empty()) {
            shut();
        }
    }

    void read()
    {
        socket_.async_read_some(
            asio::buffer(buffer_),
            [self = shared_from_this()](const asio::error_code& error, std::size_t bytes) {
                self->onRead(error, bytes);
            });
    }

    void onRead(const asio::error_code& error, std::size_t bytes)
    {
        if (shut_) {
            return;
        }
        if (stopping_) {
            // the server is stopping: what came meanwhile is not read
            if (queue_.empty()) {
                shut();
            }
            return;
        }
        bool completed = false;
        // garbage is answered but keeps no client alive: only a message
        // restarts the idle time
        const auto answer = [this, &completed](Frame&& frame) {
            completed = completed || frame.kind == Frame::Kind::object;
            if (std::optional<std::string> text = handler_(frame)) {
                enqueue(std::move(*text));
            }
        };
        if (error) {
            // The client has finished sending (or is gone): what it left open
            // is answered as cut short, then the connection closes once the
            // answers are out.
            feeding_ = true;
            framer_.finish(answer);
            feeding_ = false;
            writeQueued();
            closing_ = true;
            if (queue_.empty()) {
                shut();
            }
            return;
        }
        const bool wasPending = framer_.pending();
        feeding_ = true;
        framer_.feed(std::string_view(buffer_.data(), bytes), answer);
        feeding_ = false;
        writeQueued();
        if (framer_.stopped()) {
            // another protocol: its one answer goes out, then the connection
            // closes without reading more
            closing_ = true;
            if (queue_.empty()) {
                shut();
            }
            return;
        }
        if (shut_) {
            return;
        }
        // Only a complete message restarts the idle time; a message begun
        // in this read has its own time to be completed in (a frame ended
        // in it may have been garbage: the time starts again all the same).
        if (framer_.pending()) {
            if (completed || !wasPending) {
                armTimer(limits_.messageTime);
            }
        } else if (completed) {
            armTimer(limits_.idle);
        }
        read();
    }

    void enqueue(std::string answer)
    {
        if (shut_) {
            return;
        }
        answer.push_back('\n');
        queuedBytes_ += answer.size();
        if (queuedBytes_ > limits_.queuedBytes) {
            shut();
            return;
        }
        queue_.push_back(std::move(answer));
        if (!feeding_) {
            writeQueued();
        }
    }

    // Every answer queued goes out in one write, and the answers to the
    // frames of one read are queued before any is written: a client that
    // sends several messages at once gets their answers in one send, not one
    // system call for each.
    void writeQueued()
    {
        if (inFlight_ > 0 || queue_.empty() || shut_) {
            return;
        }
        inFlight_ = queue_.size();
        buffers_.clear();
        for (const std::string& text : queue_) {
            buffers_.push_back(asio::buffer(text));
        }
        asio::async_write(socket_, buffers_,
                          [self = shared_from_this()](const asio::error_code& error, std::size_t) {
                              self->onWritten(error);
                          });
    }

    void onWritten(const asio::error_code& error)
    {
        if (shut_) {
            return;
        }
        if (error) {
            shut();
            return;
        }
        for (; inFlight_ > 0; --inFlight_) {
            queuedBytes_ -= queue_.front().size();
            queue_.pop_front();
        }
        if (!queue_.empty()) {
            writeQueued();
        } else if (closing_) {
            shut();
        }
    }

    void shut()
    {
        if (shut_) {
            return;
        }
        shut_ = true;
        asio::error_code ignored;
        idleTimer_.cancel();
        socket_.shutdown(tcp::socket::shutdown_both, ignored);
        socket_.close(ignored);
        const std::lock_guard<std::mutex> lock(registry_.mutex);
        registry_.open.erase(shared_from_this());
        --registry_.perThread[thread_];
    }

    tcp::socket socket_;
    std::size_t thread_;  // index of the io_context serving socket_
    asio::steady_timer idleTimer_;
    std::chrono::steady_clock::time_point deadline_{};  // of the idle or message time
    bool timerWaiting_ = false;  // idleTimer_ has a wait pending for a deadline
    const ServerLimits& limits_;
    const FrameHandler& handler_;
    Registry& registry_;
    MessageFramer framer_;
    std::array<char, 4096> buffer_{};
    std::deque<std::string> queue_;  // a deque: a write in flight keeps its texts in place
    std::size_t inFlight_ = 0;        // the first inFlight_ of queue_ are being written
    std::vector<asio::const_buffer> buffers_;
    bool feeding_ = false;            // the frames of a read are being answered
    std::size_t queuedBytes_ = 0;
    bool closing_ = false;   // close once the queue is written
    bool stopping_ = false;  // the server is stopping: read no more
    bool shut_ = false;
};

}  // namespace

struct MessageServer::State {
    State(const std::string& address, std::uint16_t port, const ServerLimits& limits_,
          FrameHandler handler_, BusyAnswer busy_)
        : limits(limits_),
          handler(std::move(handler_)),
          busy(std::move(busy_)),
          contexts(makeContexts(limits_.threads)),
          acceptor(asio::make_strand(*contexts.front())),
          acceptRetry(acceptor.get_executor()),
          signals(*contexts.front(), SIGINT, SIGTERM)
    {
        for (const auto& context : contexts) {
            keepRunning.emplace_back(asio::make_work_guard(*context));
        }
        registry.perThread.assign(contexts.size(), 0);
        const tcp::endpoint endpoint(asio::ip::make_address(address), port);
        acceptor.open(endpoint.protocol());
        acceptor.set_option(tcp::acceptor::reuse_address(true));
        acceptor.bind(endpoint);
        acceptor.listen();
    }

    // One io_context for each serving thread, each run by its thread alone: a
    // connection's reads, shots and writes stay on one thread, which wakes no
    // other for them (a shared context handed each completion to whichever
    // thread was idle, a futex wake and a context switch a message).
    static std::vector<std::unique_ptr<asio::io_context>> makeContexts(unsigned threads)
    {
        std::vector<std::unique_ptr<asio::io_context>> made;
        for (unsigned k = 0; k < std::max(1u, threads); ++k) {
            made.push_back(std::make_unique<asio::io_context>(1));
        }
        return made;
    }

    // The serving thread with the fewest open connections: a connection
    // shares its thread only when there are more connections than threads.
    std::size_t leastBusyThread()
    {
        const std::lock_guard<std::mutex> lock(registry.mutex);
        const auto begin = registry.perThread.begin();
        return static_cast<std::size_t>(
            std::min_element(begin, begin + static_cast<std::ptrdiff_t>(serving)) - begin);
    }

    void accept()
    {
        const std::size_t thread = leastBusyThread();
        acceptor.async_accept(*contexts[thread], [this, thread](const asio::error_code& error,
                                                                tcp::socket socket) {
            if (error) {
                // Out of descriptors, say: try again shortly instead of spinning
                // on an error that repeats at once.
                if (acceptor.is_open()) {
                    acceptRetry.expires_after(acceptRetryDelay);
                    acceptRetry.async_wait([this](const asio::error_code& cancelled) {
                        if (!cancelled && acceptor.is_open()) {
                            accept();
                        }
                    });
                }
                return;
            }
            // answers are single small writes: no waiting to coalesce them
            asio::error_code ignored;
            socket.set_option(tcp::no_delay(true), ignored);
            auto connection =
                std::make_shared<Connection>(std::move(socket), thread, limits, handler, registry);
            bool full = false;
            {
                const std::lock_guard<std::mutex> lock(registry.mutex);
                full = registry.open.size() >= limits.connections;
                registry.open.insert(connection);
                ++registry.perThread[thread];
            }
            // Started on its own thread: the handlers of a connection never
            // run on two threads at once.
            if (full) {
                asio::post(connection->executor(),
                           [connection, this] { connection->refuse(busy()); });
            } else {
                asio::post(connection->executor(), [connection] { connection->start(); });
            }
            accept();
        });
    }

    std::vector<std::shared_ptr<Connection>> openConnections()
    {
        const std::lock_guard<std::mutex> lock(registry.mutex);
        return {registry.open.begin(), registry.open.end()};
    }

    // On the acceptor's strand: the acceptor is not to be touched from two
    // threads at once. Every connection gets the grace to take its answers;
    // those still open after it are closed.
    void shutDown()
    {
        if (stopping) {
            return;
        }
        stopping = true;
        asio::error_code ignored;
        acceptor.close(ignored);
        acceptRetry.cancel();
        signals.cancel(ignored);
        for (const auto& connection : openConnections()) {
            connection->drain();
        }
        // A thread returns once its connections are closed.
        keepRunning.clear();
        graceEnd = std::chrono::steady_clock::now() + limits.stopGrace;
        awaitDrained();
    }

    // Looks a few times a second, so that a server whose clients took their
    // answers at once does not wait out the grace.
    void awaitDrained()
    {
        bool empty = false;
        {
            const std::lock_guard<std::mutex> lock(registry.mutex);
            empty = registry.open.empty();
        }
        if (empty) {
            return;
        }
        if (std::chrono::steady_clock::now() >= graceEnd) {
            for (const auto& connection : openConnections()) {
                connection->close();
            }
            return;
        }
        acceptRetry.expires_after(drainPoll);
        acceptRetry.async_wait([this](const asio::error_code&) { awaitDrained(); });
    }

    ServerLimits limits;
    FrameHandler handler;
    BusyAnswer busy;
    std::vector<std::unique_ptr<asio::io_context>> contexts;  // the first also accepts
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> keepRunning;
    std::size_t serving = 1;  // threads that run a context: the first `serving`
    tcp::acceptor acceptor;
    asio::steady_timer acceptRetry;  // on the acceptor's strand; after the stop, the grace's
    bool stopping = false;           // on the acceptor's strand
    std::chrono::steady_clock::time_point graceEnd{};
    asio::signal_set signals;
    Registry registry;
};

MessageServer::MessageServer(const std::string& address, std::uint16_t port,
                             const ServerLimits& limits, FrameHandler handler, BusyAnswer busy)
    : state_(std::make_unique<State>(address, port, limits, std::move(handler), std::move(busy)))
{
}

MessageServer::~MessageServer() = default;

std::uint16_t MessageServer::port() const
{
    return state_->acceptor.local_endpoint().port();
}

void MessageServer::stop()
{
    asio::post(state_->acceptor.get_executor(), [state = state_.get()] { state->shutDown(); });
}

void MessageServer::run()
{
    State& state = *state_;
    state.signals.async_wait([&state](const asio::error_code& error, int) {
        // Closing everything lets run() return once the shots in progress
        // are answered.
        if (!error) {
            asio::post(state.acceptor.get_executor(), [&state] { state.shutDown(); });
        }
    });
    std::vector<std::thread> threads;
    // A handler that throws must not take the server down: the error is
    // the connection's, and the loop goes on.
    const auto serve = [&state](std::size_t k) {
        for (;;) {
            try {
                state.contexts[k]->run();
                return;
            } catch (const std::exception&) {
            }
        }
    };
    for (std::size_t k = 1; k < state.contexts.size(); ++k) {
        try {
            threads.emplace_back(serve, k);
        } catch (const std::system_error&) {
            break;  // fewer threads serve as well, only slower
        }
    }
    // set before the first accept, which reads it on this thread's context
    state.serving = 1 + threads.size();
    asio::post(state.acceptor.get_executor(), [&state] { state.accept(); });
    serve(0);
    for (std::thread& thread : threads) {
        thread.join();
    }
    state.shutDown();
}

}  // namespace arcwell::app
