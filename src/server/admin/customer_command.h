// `zunar-server customer add|set|passwd|block|unblock|list|show DIR ...`: the wholesaler's trade
// customers. The switches are named as the account answer names them ("mglist", "tecdoc",
// "czyceny", "DispGr2", ...). A password comes from standard input (without echo on a terminal)
// or is generated and printed once; the world keeps only its salted hash.
#pragma once

namespace zunar::server {

int CustomerCommand(int argc, char** argv);

}  // namespace zunar::server
