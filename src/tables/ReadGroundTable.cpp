#include "tables/ReadGroundTable.h"

namespace arcwell::tables {

GroundTable ReadGroundTable(FileTable& files, const std::string& fileName)
{
    // A failed open gives -1, which the first read refuses as an invalid
    // identifier: a missing file is reported by the file layer, not here.
    const double fid = files.cfopen(fileName);

    // The header value has never limited the rows: every column is read for 8.
    double header[1];
    files.cfread(fid, 1, ElementKind::int32, header);

    GroundTable table;
    table.id.count = files.cfread(fid, 8, ElementKind::int32, table.id.values.data());
    // Columns follow one another in the file, so a short file shortens the
    // later ones first.
    for (GroundColumn GroundTable::*column : {&GroundTable::c1, &GroundTable::c2, &GroundTable::c3,
                                              &GroundTable::len, &GroundTable::mu,
                                              &GroundTable::stimp, &GroundTable::xisofac}) {
        GroundColumn& values = table.*column;
        values.count = files.cfread(fid, 8, ElementKind::float64, values.values.data());
    }
    files.cfclose(fid);  // a failed close of a file only read loses nothing
    return table;
}

}  // namespace arcwell::tables
