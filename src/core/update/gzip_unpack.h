// Unpacking a downloaded gzip file of the catalogue update.
#pragma once

#include <functional>
#include <string>

namespace zunar::update {

// True when the file name ends in ".gz" (the folders above it do not count: a home such as
// "/home/j.gzowski" holds plain files too).
bool IsGzipName(const std::string& path);

// The unpacked file's name: `gzipfile` without its final ".gz"; unchanged when it has none.
std::string GunzipTargetName(const std::string& gzipfile);

// Unpacks `gzipfile` into GunzipTargetName(gzipfile) in blocks of up to 1025000 bytes, calling
// `afterBlock` after each. Returns 0 on success and 1 when the archive cannot be opened, is not a
// gzip stream (zlib would otherwise copy a plain file through), or breaks off; the output is
// written beside under another name and renamed into place only when complete, so a broken archive
// never leaves a half file.
int DeGzip(const std::string& gzipfile, const std::function<void()>& afterBlock = {});

}  // namespace zunar::update
