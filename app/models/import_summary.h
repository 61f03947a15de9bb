#pragma once

#include "api/json_fwd.h"

#include <QList>
#include <QString>
#include <optional>

namespace brisklane {

/// One problem of a catalogue file, where a spreadsheet shows it: its line, and its column when
/// it is one cell's.
struct ImportProblem {
    int line = 0;
    std::optional<QString> column;
    QString error;

    static ImportProblem fromJson(const Json& json);
};

/// What the service says of a catalogue file, checked or imported: its rows, how many make new
/// products, update products already here or leave them alone, and its problems (the counts are
/// all 0 while it has any). An import refused for the file's problems carries the refusal too.
struct ImportSummary {
    int rows = 0;
    int create = 0;
    int update = 0;
    int skip = 0;
    QList<ImportProblem> errors;
    /// The refusal's sentence; none for a check, and for an import that went through.
    std::optional<QString> refusal;

    /// The rows an import writes: new products and updated ones.
    int written() const { return create + update; }

    static ImportSummary fromJson(const Json& json);
};

/// "Line 7, sellingPrice: <error>", or "Line 1: <error>" for a problem of no one column.
QString importProblemText(const ImportProblem& problem);

} // namespace brisklane
