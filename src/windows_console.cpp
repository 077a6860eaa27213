#include "windows_console.h"

#include <windows.h>

namespace pomrick {
namespace {

HANDLE handle_of(std::FILE *stream)
{
    const HANDLE handle = GetStdHandle(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

} // namespace

void write_to_console(std::FILE *stream, const QString &text)
{
    HANDLE handle = handle_of(stream);
    // Attached only now, to print: a program attached to a console for its
    // whole run would end when the user pressed Ctrl+C in that console.
    if (handle == nullptr && AttachConsole(ATTACH_PARENT_PROCESS))
        handle = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return;
    DWORD mode = 0;
    DWORD written = 0;
    if (GetConsoleMode(handle, &mode)) {
        WriteConsoleW(handle, reinterpret_cast<const wchar_t *>(text.utf16()), DWORD(text.size()), &written, nullptr);
        return;
    }
    std::fflush(stream);
    const QByteArray bytes = text.toLocal8Bit();
    WriteFile(handle, bytes.constData(), DWORD(bytes.size()), &written, nullptr);
}

} // namespace pomrick
