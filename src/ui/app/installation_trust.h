// Whether a certificate chain that the browser engine refused is nevertheless issued by the
// installation's own CA ("zunar-ca.pem" beside the program), for the host it was presented for.
// The embedded browsers accept a page's certificate on this ground only; everything else they
// refuse as the engine decided.
#pragma once

#include <string>
#include <vector>

namespace zunar::app {

// `pemChain`: the server's certificate first, then the intermediates it sent, each in PEM. `host`:
// the host name or IP address the page was requested from. False when the CA file is missing, a
// certificate cannot be read, the chain does not lead to the CA, a certificate is outside its
// validity, or the leaf does not name the host.
bool ChainTrustedByCaFile(const std::vector<std::string>& pemChain, const std::string& host,
                          const std::string& caFile);

}  // namespace zunar::app
