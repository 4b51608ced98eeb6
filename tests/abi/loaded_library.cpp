#include "loaded_library.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

#if defined(_WIN32)
// Beside the test executable, where the build puts the DLL and a host keeps its own.
std::string LibraryPath() {
    char executable[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, executable, MAX_PATH);
    std::string folder(executable, length);
    folder.erase(folder.find_last_of("\\/") + 1);
    return folder + "quillon.dll";
}

void* Open(const std::string& path) {
    return LoadLibraryA(path.c_str());
}
void Close(void* handle) {
    FreeLibrary(static_cast<HMODULE>(handle));
}
const void* Symbol(void* handle, const char* name) {
    return reinterpret_cast<const void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
}
#else
std::string LibraryPath() {
    return QUILLON_LIBRARY_PATH;
}

void* Open(const std::string& path) {
    return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}
void Close(void* handle) {
    dlclose(handle);
}
const void* Symbol(void* handle, const char* name) {
    return dlsym(handle, name);
}
#endif

}  // namespace

LoadedLibrary::LoadedLibrary() : path_(LibraryPath()), handle_(Open(path_)) {}

LoadedLibrary::~LoadedLibrary() {
    if (handle_ != nullptr) Close(handle_);
}

const void* LoadedLibrary::Find(const char* name) const {
    return handle_ != nullptr ? Symbol(handle_, name) : nullptr;
}

const LoadedLibrary& LoadedLibrary::Quillon() {
    static const LoadedLibrary library;
    return library;
}

#if defined(_WIN32)
LoadedLibrary::ExportDirectory LoadedLibrary::ReadExportDirectory() const {
    ExportDirectory directory;
    if (handle_ == nullptr) return directory;
    const auto* base = static_cast<const BYTE*>(handle_);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& entry =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    if (entry.Size == 0) return directory;
    const auto* exports =
        reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + entry.VirtualAddress);
    const auto* names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
        directory.names.emplace_back(reinterpret_cast<const char*>(base + names[i]));
    }
    directory.entryPoints = exports->NumberOfFunctions;
    return directory;
}
#endif
