#pragma once
// One input of the command, a named file or the standard input, read in chunks as UTF-8
// whatever its encoding, after it has been told apart from a spreadsheet or other binary file.

#include "batch/TextEncoding.h"

#include <csignal>
#include <stdexcept>
#include <string>

// The input is not a CSV text; the message is French, after the input's name.
class NotText : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A CSV's encoding is told by its first bytes and, for a regular file, by its whole content
// (read once before): a UTF-16 byte-order mark is UTF-16 of that order; otherwise valid UTF-8
// (with or without its byte-order mark) is UTF-8, and anything else Windows-1252. A pipe is
// judged on its first chunk. A ZIP or OLE signature (a workbook) or a NUL byte in the first
// 4 KiB of a text that is not UTF-16 is no CSV.
class InputFile {
public:
    enum class Read { Data, End, Failed, Interrupted };

    // `stop`, set by a signal handler, ends a read that waits.
    explicit InputFile(volatile std::sig_atomic_t *stop) : m_stop(stop) {}
    ~InputFile();
    InputFile(const InputFile &) = delete;
    InputFile &operator=(const InputFile &) = delete;

    // "-" is the standard input. False when it cannot be opened or read (errno says why);
    // throws NotText.
    bool open(const char *name);

    TextEncoding encoding() const { return m_encoding; }
    bool byteOrderMark() const { return m_byteOrderMark; }
    // Whether the next read may wait for a writer (a pipe or a terminal).
    bool mayWait() const { return !m_regular; }

    // The next chunk of text, as UTF-8, appended to `text`; End once nothing more comes.
    Read next(std::string &text);

private:
    bool fill(std::string &bytes, std::size_t size);
    Read readSome(std::string &bytes);

    volatile std::sig_atomic_t *m_stop;
    int m_fd = -1;
    bool m_own = false;
    bool m_regular = false;
    bool m_ended = false;
    TextEncoding m_encoding = TextEncoding::Utf8;
    bool m_byteOrderMark = false;
    Decoder m_decoder;
    std::string m_first; // what was read to tell the encoding, still to be handed on
};
