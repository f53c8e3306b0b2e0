// Cuts a byte stream into JSON objects, as launch monitors send them: with or
// without a line end after each, several in one read, or one split across
// reads. Only the framing is decided here (a brace-depth scan that knows
// strings and their escapes); whether a frame is good JSON is the parser's
// business.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace arcwell::app {

struct Frame {
    enum class Kind {
        object,     // "{...}" balanced outside strings: give it to the parser
        garbage,    // bytes outside any object, up to the next '{' or line end
        oversized,  // an object longer than the limit; its bytes are dropped
        truncated,  // an object still open when the stream ended
        http,       // the stream's first line is an HTTP request line: nothing
                    // after it is framed (a browser or curl on the wrong port,
                    // or a web page trying its luck)
    };
    Kind kind = Kind::object;
    std::string text;  // the bytes, at most the limit (empty for oversized)
};

class MessageFramer {
public:
    // `limit`: the longest object kept, in bytes. A longer one is reported
    // once as oversized and skipped to its closing brace, so that the stream
    // stays in step without ever holding more than `limit` bytes.
    explicit MessageFramer(std::size_t limit);

    // Calls emit once per frame completed by `bytes`, in stream order.
    void feed(std::string_view bytes, const std::function<void(Frame&&)>& emit);

    // The end of the stream: an open object is reported as truncated, pending
    // garbage as garbage.
    void finish(const std::function<void(Frame&&)>& emit);

    // Whether an HTTP request line ended the framing: the connection is to
    // be answered and closed.
    bool stopped() const { return stopped_; }

    // Whether bytes of an unfinished frame are held.
    bool pending() const { return depth_ > 0 || !text_.empty(); }

private:
    void keep(char c);

    std::size_t limit_;
    std::string text_;
    std::size_t depth_ = 0;   // open braces of the current object, outside strings
    bool inString_ = false;
    bool escaped_ = false;    // the previous byte in a string was a backslash
    bool oversized_ = false;  // the current object passed the limit
    bool firstLine_ = true;   // nothing has been framed yet
    bool stopped_ = false;    // after an HTTP request line
};

}  // namespace arcwell::app
