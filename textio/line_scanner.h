// Walks the lines of a text in memory: CR LF, CR alone and LF alone each end
// a line (so LF CR ends two); a last line without a line end counts; a line
// end at the very end adds no empty line.
#pragma once

#include <QByteArrayView>

struct LineSpan {
    qsizetype start = 0; // first byte of the line
    qsizetype end = 0;   // one past its last byte, before the line end
    qsizetype next = 0;  // one past its line end: the start of the next line
};

class LineScanner {
public:
    explicit LineScanner(QByteArrayView bytes) : bytes_(bytes) {}

    // The next line, or false when the text is used up.
    bool next(LineSpan& line) {
        if (pos_ >= bytes_.size())
            return false;
        line.start = pos_;
        qsizetype i = pos_;
        while (i < bytes_.size() && bytes_[i] != '\r' && bytes_[i] != '\n')
            ++i;
        line.end = i;
        if (i < bytes_.size()) {
            // CR LF is one line end; any other CR or LF is one on its own.
            i += (bytes_[i] == '\r' && i + 1 < bytes_.size() && bytes_[i + 1] == '\n') ? 2 : 1;
        }
        line.next = pos_ = i;
        return true;
    }

private:
    QByteArrayView bytes_;
    qsizetype pos_ = 0;
};
