#include "support/server_client.h"

#include <curl/curl.h>
#include <iconv.h>
#include <openssl/evp.h>

#include <stdexcept>

namespace zunar::testing {
namespace {

size_t Collect(char* data, size_t size, size_t n, void* out) {
  static_cast<std::string*>(out)->append(data, size * n);
  return size * n;
}

}  // namespace

ServerClient::ServerClient(std::string baseUrl, std::string caFile)
    : baseUrl_(std::move(baseUrl)), caFile_(std::move(caFile)), curl_(curl_easy_init()) {
  if (!curl_) throw std::runtime_error("curl_easy_init failed");
}

ServerClient::~ServerClient() { curl_easy_cleanup(static_cast<CURL*>(curl_)); }

HttpAnswer ServerClient::Perform(const std::string& path, const std::string* body) {
  CURL* c = static_cast<CURL*>(curl_);
  HttpAnswer a;
  std::string url = baseUrl_ + path;
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_CAINFO, caFile_.c_str());
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, 60L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &a.body);
  struct curl_slist* headers = nullptr;
  if (body) {
    headers = curl_slist_append(headers, "Content-Type: application/json");
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, body->data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(body->size()));
  } else {
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
  }
  if (!user_.empty()) {
    curl_easy_setopt(c, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
    curl_easy_setopt(c, CURLOPT_USERNAME, user_.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password_.c_str());
  } else if (authSet_) {  // credentials in the URL still count
    curl_easy_setopt(c, CURLOPT_USERNAME, nullptr);
    curl_easy_setopt(c, CURLOPT_PASSWORD, nullptr);
  }
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
  if (curl_easy_perform(c) == CURLE_OK) {
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &a.status);
    char* type = nullptr;
    curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &type);
    if (type) a.contentType = type;
  }
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, nullptr);
  curl_slist_free_all(headers);
  return a;
}

void ServerClient::SetBasicAuth(const std::string& user, const std::string& password) {
  user_ = user;
  password_ = password;
  authSet_ = true;
}

HttpAnswer ServerClient::Get(const std::string& path) { return Perform(path, nullptr); }

HttpAnswer ServerClient::PostRaw(const std::string& path, const std::string& body) { return Perform(path, &body); }

HttpAnswer ServerClient::Post(const std::string& path, const nlohmann::json& dane) {
  std::string text = nlohmann::json{{"dane", dane}}.dump(-1, ' ', true);
  std::string body;
  for (char ch : text) {
    if (ch == '/') body += '\\';
    body += ch;
  }
  return PostRaw(path, body + "\r\n");
}

std::string ClientPasswordDigest(const std::string& utf8Password) {
  iconv_t cd = iconv_open("WINDOWS-1250", "UTF-8");
  std::string in = utf8Password, out(in.size() + 4, '\0');
  char* src = in.data();
  char* dst = out.data();
  size_t srcLeft = in.size(), dstLeft = out.size();
  iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  out.resize(out.size() - dstLeft);
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_Digest(out.data(), out.size(), md, &len, EVP_md5(), nullptr);
  static const char* kHex = "0123456789ABCDEF";
  std::string hex;
  for (unsigned i = 0; i < len; ++i) {
    hex += kHex[md[i] >> 4];
    hex += kHex[md[i] & 15];
  }
  return hex;
}

}  // namespace zunar::testing
