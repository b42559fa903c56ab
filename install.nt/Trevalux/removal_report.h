// What the run does with the result of the service removal: which box it
// shows and whether it goes on. Portable.
#pragma once

enum class BoxIcon { Error, Information };

struct RemovalReport {
    int textId;    // string id of the box; 0: no box
    BoxIcon icon;
    bool endsRun;
};

// The report for a result of RemoveProductService (0, 1, 4, 5 or 6).
RemovalReport ReportForServiceRemoval(int result);
