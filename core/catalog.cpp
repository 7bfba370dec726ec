// The catalog document (to be completed).
#include "core/catalog.h"

namespace fylo {

CatalogDocument::CatalogDocument(AppSettings& settings, RowLayout& layout, DocumentHost& host, std::string programTag)
    : settings_(settings), layout_(layout), host_(host), programTag_(std::move(programTag)) {}

}  // namespace fylo
