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
    for (const char c : bytes) {
        if (depth_ == 0) {
            // Between objects: blanks separate, anything else up to the next
            // object or line end is one piece of garbage.
            if (c == '{') {
                if (!text_.empty()) {
                    emit(garbage(text_));
                }
                depth_ = 1;
                oversized_ = false;
                text_.push_back(c);
            } else if (c == '\n') {
                if (!text_.empty()) {
                    emit(garbage(text_));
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
