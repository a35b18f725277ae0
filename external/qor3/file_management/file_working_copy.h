#pragma once
// How the document's operations stay all or nothing: each works on a copy of the whole document
// and the copy is taken over only when the work returned. The copy's measurement context is a
// clone; unless the work replaced the metadata, the document keeps its own metadata, so the
// context object itself never moves (customisation rows point into it).

#include <utility>

#include "file_management/file.h"

namespace qor::document_detail {

// `work(next)` changes the copy and returns true when it replaced next.measurement_metadata.
template <class Work>
void transact(file& doc, Work&& work) {
    file next(doc);
    const bool replaced_metadata = std::forward<Work>(work)(next);
    if (!replaced_metadata) next.measurement_metadata = std::move(doc.measurement_metadata);
    doc = std::move(next);
}

}  // namespace qor::document_detail
