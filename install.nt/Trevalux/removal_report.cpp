// What the run does with the result of the service removal.
#include "removal_report.h"

#include "resource.h"

RemovalReport ReportForServiceRemoval(int result) {
    switch (result) {
    case 1: return {IDS_FAILED_OPEN_MANAGER, BoxIcon::Error, true};
    case 4: return {IDS_FAILED_OPEN_SERVICE, BoxIcon::Error, true};
    case 6: return {IDS_FAILED_STOP_SERVICE, BoxIcon::Error, true};
    case 5: return {IDS_FAILED_DELETE_SERVICE, BoxIcon::Information, false};
    default: return {0, BoxIcon::Information, false};
    }
}
