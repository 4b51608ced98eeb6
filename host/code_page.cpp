#include "code_page.h"

#include <iconv.h>

#include <cerrno>

#include "host_error.h"

namespace pixhost {

namespace {

class Converter {
  public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {
        if (handle_ == reinterpret_cast<iconv_t>(-1)) {
            throw HostError(std::string("no conversion from ") + from + " to " + to);
        }
    }
    ~Converter() { iconv_close(handle_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // False on an invalid or incomplete sequence.
    bool Convert(std::string_view input, std::string& output) const {
        char* in = const_cast<char*>(input.data());
        size_t inLeft = input.size();
        char buffer[256];
        while (inLeft > 0) {
            char* out = buffer;
            size_t outLeft = sizeof buffer;
            const size_t result = iconv(handle_, &in, &inLeft, &out, &outLeft);
            output.append(buffer, size_t(out - buffer));
            if (result == size_t(-1) && errno != E2BIG) return false;
        }
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        iconv(handle_, nullptr, nullptr, &out, &outLeft);  // the closing shift, if any
        output.append(buffer, size_t(out - buffer));
        return true;
    }

  private:
    iconv_t handle_;
};

std::string Converted(std::string_view text, const char* to, const char* from, const char* what) {
    std::string output;
    if (!Converter(to, from).Convert(text, output)) {
        throw HostError("'" + std::string(text) + "' is not valid " + what);
    }
    return output;
}

}  // namespace

std::string Cp932ToUtf8(std::string_view bytes) {
    return Converted(bytes, "UTF-8", "CP932", "code page 932 text");
}

std::string Utf8ToCp932(std::string_view text) {
    return Converted(text, "CP932", "UTF-8", "UTF-8 text for code page 932");
}

}  // namespace pixhost
