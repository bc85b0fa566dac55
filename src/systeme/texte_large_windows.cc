/*
 * Converts between UTF-8 and UTF-16 with the Win32 calls, each made twice: once for the length,
 * once to fill a buffer of that size. Invalid input makes the first call return 0, which yields
 * nothing.
 */
#include <windows.h>

#include "systeme/texte_large.h"

namespace nakori {

std::optional<std::wstring> versLarge(std::string_view utf8) {
  // A zero result means failure, so empty input is answered before the call.
  if (utf8.empty()) return std::wstring();
  const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  if (n <= 0) return std::nullopt;
  std::wstring large(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), large.data(), n);
  return large;
}

std::optional<std::string> depuisLarge(std::wstring_view utf16) {
  if (utf16.empty()) return std::string();
  const int n = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16.data(), static_cast<int>(utf16.size()), nullptr,
                                    0, nullptr, nullptr);
  if (n <= 0) return std::nullopt;
  std::string utf8(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16.data(), static_cast<int>(utf16.size()), utf8.data(), n,
                      nullptr, nullptr);
  return utf8;
}

std::string messageErreurSysteme(unsigned long code) {
  wchar_t* tampon = nullptr;
  // ALLOCATE_BUFFER makes the system store a LocalAlloc'd buffer's address in tampon, hence the
  // pointer cast and the LocalFree.
  const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                 nullptr, code, 0, reinterpret_cast<wchar_t*>(&tampon), 0, nullptr);
  std::wstring large(tampon ? tampon : L"", n);
  if (tampon) LocalFree(tampon);
  while (!large.empty() && (large.back() == L'\n' || large.back() == L'\r' || large.back() == L' ')) large.pop_back();
  auto texte = depuisLarge(large).value_or(std::string());
  // Falls back to the number, e.g. "erreur Windows 2", when the message is missing or cannot be
  // converted.
  return texte.empty() ? "erreur Windows " + std::to_string(code) : texte;
}

}  // namespace nakori
