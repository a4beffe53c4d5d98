/*
 * Opens a named file or standard input, settles its encoding from its bytes and hands out its
 * decoded text piece by piece. open reads the first bytes into m_first, throws NotText for
 * workbooks and binary files, and chooses the encoding by a byte-order mark or a UTF-8 check. It
 * leaves the descriptor just after the bytes held in m_first, so that next can decode those and
 * then go on reading. next therefore needs an open that returned true. Both read through readSome,
 * which looks at the stop flag before each read.
 */
#include "batch/InputFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kChunk = 1 << 16;
constexpr std::size_t kSniffed = 4096;

// What the first bytes say of a file that is not text, or nullptr.
const char *binaryKind(std::string_view first)
{
    if (first.starts_with("PK\x03\x04") || first.starts_with("PK\x05\x06")) {
        // The longer name is looked for first, as it contains the shorter one.
        if (first.find("application/vnd.oasis.opendocument.spreadsheet") != std::string_view::npos)
            return "un classeur (ods)";
        if (first.find("application/vnd.oasis.opendocument") != std::string_view::npos)
            return "un document OpenDocument";
        return "un classeur (xlsx)";
    }
    if (first.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return "un classeur (xls)";
    // Only the first kSniffed bytes count, though one read may have brought up to kChunk. UTF-16
    // with a mark does not come this far, as open settles it before, so its NULs are not taken for
    // binary.
    if (first.substr(0, kSniffed).find('\0') != std::string_view::npos)
        return "un fichier binaire";
    return nullptr;
}

} // namespace

InputFile::~InputFile()
{
    if (m_own && m_fd >= 0)
        ::close(m_fd);
}

InputFile::Read InputFile::readSome(std::string &bytes)
{
    std::array<char, kChunk> buffer;
    for (;;) {
        // A read broken off by a signal comes back here, so a flag set by its handler is seen
        // before waiting again.
        if (*m_stop != 0)
            return Read::Interrupted;
        const ssize_t n = ::read(m_fd, buffer.data(), buffer.size());
        if (n > 0) {
            bytes.append(buffer.data(), std::size_t(n));
            return Read::Data;
        }
        if (n == 0)
            return Read::End;
        if (errno != EINTR)
            return Read::Failed;
    }
}

// Reads until `bytes` holds `size` bytes or the end; a pipe only until a read comes short.
bool InputFile::fill(std::string &bytes, std::size_t size)
{
    while (bytes.size() < size && !m_ended) {
        const std::size_t before = bytes.size();
        switch (readSome(bytes)) {
        case Read::Data:
            break;
        case Read::End:
            m_ended = true;
            break;
        case Read::Failed:
            return false;
        case Read::Interrupted:
            return true;
        }
        // A short read from a pipe or a terminal means that nothing more is ready: asking again
        // for the rest of kSniffed could block while the sender waits.
        if (!m_regular && bytes.size() - before < kChunk)
            break;
    }
    return true;
}

bool InputFile::open(const char *name)
{
    const bool standard = std::strcmp(name, "-") == 0;
    m_fd = standard ? STDIN_FILENO : ::open(name, O_RDONLY | O_CLOEXEC);
    m_own = !standard;
    if (m_fd < 0)
        return false;
    struct stat st {};
    if (::fstat(m_fd, &st) != 0)
        return false;
    if (S_ISDIR(st.st_mode)) {
        // Opening a directory for reading succeeds, so errno is set by hand to explain the false.
        errno = EISDIR;
        return false;
    }
    m_regular = S_ISREG(st.st_mode);
    // Standard input may be a file already read in part: its text starts at the current offset,
    // not at 0. Without an offset it is treated as a pipe.
    const off_t start = m_regular ? ::lseek(m_fd, 0, SEEK_CUR) : off_t(-1);
    if (m_regular && start < 0)
        m_regular = false;
    if (!fill(m_first, kSniffed))
        return false;
    const std::string_view first = m_first;
    if (first.starts_with("\xFF\xFE") || first.starts_with("\xFE\xFF")) {
        m_encoding =
            first[0] == '\xFF' ? TextEncoding::Utf16LittleEndian : TextEncoding::Utf16BigEndian;
        m_byteOrderMark = true;
        m_first.erase(0, 2);
    } else {
        if (const char *kind = binaryKind(first))
            throw NotText(std::string("est ") + kind + " : enregistrez-le au format CSV");
        Utf8Check check;
        check.feed(m_first);
        bool atEnd = m_ended;
        if (m_regular && !m_ended) {
            // The whole file, once, so that a character far down decides as well as the first;
            // mapped a window at a time rather than read, so that it costs no copy and little
            // memory.
            constexpr off_t kWindow = off_t(1) << 20;
            const off_t size = st.st_size;
            check = Utf8Check(); // from the start again, what was read first included
            bool mapped = true;
            // mmap wants an offset on a page boundary, so the first window starts at the multiple
            // of kWindow at or below the start, and the bytes before the start are taken off. From
            // 1500000, the window begins at 1048576 and loses 451424 bytes. The first invalid
            // window ends the scan.
            for (off_t from = start & ~(kWindow - 1); mapped && from < size && check.valid(false);
                 from += kWindow) {
                const std::size_t length = std::size_t(std::min(kWindow, size - from));
                void *map = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE, m_fd, from);
                mapped = map != MAP_FAILED;
                if (!mapped)
                    break;
                std::string_view window(static_cast<const char *>(map), length);
                if (from < start)
                    window.remove_prefix(std::size_t(start - from));
                check.feed(window);
                ::munmap(map, length);
            }
            if (!mapped) {
                // Some windows may have been fed before one could not be mapped, so the check
                // starts afresh and the text is read from its start.
                check = Utf8Check();
                if (::lseek(m_fd, start, SEEK_SET) < 0)
                    return false;
                std::string rest;
                while (check.valid(false)) {
                    rest.clear();
                    const Read r = readSome(rest);
                    if (r == Read::Failed)
                        return false;
                    if (r != Read::Data)
                        break;
                    check.feed(rest);
                }
            }
            atEnd = true;
            // Reading has moved the offset, mapping has not; either way next must continue right
            // after m_first. Its size still counts a UTF-8 mark here, which is why the mark is
            // erased only later.
            if (::lseek(m_fd, start + off_t(m_first.size()), SEEK_SET) < 0)
                return false;
        }
        const bool utf8 = check.valid(atEnd);
        m_encoding = utf8 ? TextEncoding::Utf8 : TextEncoding::Windows1252;
        m_byteOrderMark = utf8 && first.starts_with("\xEF\xBB\xBF");
        if (m_byteOrderMark)
            m_first.erase(0, 3);
    }
    m_decoder = Decoder(m_encoding);
    return true;
}

InputFile::Read InputFile::next(std::string &text)
{
    // What open read comes out first, even when the input has already ended; the end is then seen
    // by a later call.
    if (!m_first.empty()) {
        m_decoder.decode(m_first, text);
        m_first.clear();
        return Read::Data;
    }
    // At the end, Data only while the decoder still gives text: what `text` held before is the
    // caller's, and a caller that gathers text across calls must still see the end.
    const std::size_t before = text.size();
    if (m_ended) {
        m_decoder.finish(text);
        return text.size() == before ? Read::End : Read::Data;
    }
    std::string bytes;
    const Read r = readSome(bytes);
    if (r == Read::End) {
        m_ended = true;
        m_decoder.finish(text);
        return text.size() == before ? Read::End : Read::Data;
    }
    if (r == Read::Data)
        m_decoder.decode(bytes, text);
    return r;
}
