#include "connect/messageFramer.h"

namespace arcwell::app {
namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

Frame garbage(std::string& text)
{
    while (!text.empty() && isBlank(text.back())) {
        text.pop_back();
    }
    Frame frame{Frame::Kind::garbage, std::move(text)};
    text.clear();
    return frame;
}

// "GET / HTTP/1.1", "POST /x?y HTTP/1.0": a method in capitals, a target
// without blanks, the version.
bool isHttpRequestLine(const std::string& line)
{
    const std::size_t methodEnd = line.find(' ');
    if (methodEnd == std::string::npos || methodEnd == 0 || methodEnd > 16) {
        return false;
    }
    for (std::size_t k = 0; k < methodEnd; ++k) {
        if (line[k] < 'A' || line[k] > 'Z') {
            return false;
        }
    }
    const std::size_t targetEnd = line.find(' ', methodEnd + 1);
    return targetEnd != std::string::npos && targetEnd > methodEnd + 1 &&
           line.compare(targetEnd + 1, 5, "HTTP/") == 0;
}

}  // namespace

MessageFramer::MessageFramer(std::size_t limit) : limit_(limit) {}

void MessageFramer::keep(char c)
{
    if (text_.size() < limit_) {
        text_.push_back(c);
    } else {
        oversized_ = true;
    }
}

void MessageFramer::feed(std::string_view bytes, const std::function<void(Frame&&)>& emit)
{
    if (stopped_) {
        return;
    }
    // the first frame's garbage, when it is an HTTP request line, stops the
    // framing
    const auto emitGarbage = [&] {
        Frame frame = garbage(text_);
        if (firstLine_ && isHttpRequestLine(frame.text)) {
            frame.kind = Frame::Kind::http;
            stopped_ = true;
        }
        firstLine_ = false;
        emit(std::move(frame));
    };
    for (const char c : bytes) {
        if (stopped_) {
            return;
        }
        if (depth_ == 0) {
            // Between objects: blanks separate, anything else up to the next
            // object or line end is one piece of garbage.
            if (c == '{') {
                if (!text_.empty()) {
                    emitGarbage();
                    if (stopped_) {
                        return;
                    }
                }
                firstLine_ = false;
                depth_ = 1;
                oversized_ = false;
                text_.push_back(c);
            } else if (c == '\n') {
                if (!text_.empty()) {
                    emitGarbage();
                }
            } else if (!isBlank(c) || !text_.empty()) {
                keep(c);
            }
            continue;
        }

        if (!oversized_) {
            keep(c);
        }
        if (inString_) {
            if (escaped_) {
                escaped_ = false;
            } else if (c == '\\') {
                escaped_ = true;
            } else if (c == '"') {
                inString_ = false;
            }
            continue;
        }
        if (c == '"') {
            inString_ = true;
        } else if (c == '{') {
            ++depth_;
        } else if (c == '}' && --depth_ == 0) {
            if (oversized_) {
                emit({Frame::Kind::oversized, {}});
            } else {
                emit({Frame::Kind::object, std::move(text_)});
            }
            text_.clear();
            oversized_ = false;
        }
    }
}

void MessageFramer::finish(const std::function<void(Frame&&)>& emit)
{
    if (depth_ > 0) {
        emit({oversized_ ? Frame::Kind::oversized : Frame::Kind::truncated,
              oversized_ ? std::string() : std::move(text_)});
    } else if (!text_.empty()) {
        emit(garbage(text_));
    }
    text_.clear();
    depth_ = 0;
    inString_ = false;
    escaped_ = false;
    oversized_ = false;
}

}  // namespace arcwell::app
