// The attribute lists of one user, profile or tunnel in the report: read
// without editing, each non-empty list under its subheading.
#include <cstring>

#include "model/attrbind.h"
#include "model/attrdb.h"
#include "model/dictload.h"
#include "report/report_attrlines.h"
#include "report/report_sections.h"
#include "report/report_write.h"
#include "resource.h"

void ReportAttributeLists(ReportWriter* writer, const char* object, const char* className) {
    EditedObject edited{};
    lstrcpynA(edited.className, className, sizeof edited.className);
    lstrcpynA(edited.objectName, object, sizeof edited.objectName);
    if (!gMasterDictAttrs && !DictLoad(gReportOwner, nullptr, &gMasterDictAttrs, &gMasterDictValues)) return;
    if (AttrLoadLists(gReportOwner, &edited, 0) != 0) {
        // What was read before the failure is not reported, but is freed.
        AttrFreeList(&edited.checkList);
        AttrFreeList(&edited.returnList);
        AttrFreeList(&edited.tunnelList);
        return;
    }
    struct {
        AttributeList** list;
        u16 headingId;
    } const lists[] = {{&edited.checkList, IDS_RPT_CHECK_LIST},
                       {&edited.returnList, IDS_RPT_RETURN_LIST},
                       {&edited.tunnelList, IDS_RPT_TUNNEL_LIST}};
    for (const auto& l : lists) {
        if (!*l.list) continue;
        ReportWriteParagraph(writer, (std::string("\t") + writer->text(l.headingId)).c_str(), 10, kReportBold);
        ReportAttributeLines(writer, (*l.list)->items, (*l.list)->count);
        AttrFreeList(l.list);
    }
}
