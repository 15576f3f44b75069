// `zunar-server publish-catalogue` and `publish-program`: what the world offers its clients.
//
//   publish-catalogue DIR --source SOURCE           the wholesaler's offer from its CSV folder or
//                                                   JSON file (core/catalogue/source_data.h)
//   publish-catalogue DIR [--products N] [--seed S] a generated offer, demo worlds only
//   publish-program DIR PROGRAM [--version V]
#pragma once

namespace zunar::server {

int PublishCatalogueCommand(int argc, char** argv);
int PublishProgramCommand(int argc, char** argv);

}  // namespace zunar::server
