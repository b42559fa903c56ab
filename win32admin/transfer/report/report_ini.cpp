// "MERIXCON.INI": the viewer, the report file and the chosen sections
// (see report_settings.h). The private-profile calls' results are not
// looked at: what cannot be read gives the defaults, a failed write is
// silent.
#include "report/report_selection.h"
#include "report/report_settings.h"
#include "resource.h"
#include "ui/resstrings.h"

// Loads and stores the report settings in a Windows profile file whose file, section and key names
// are themselves resource texts. ReadWithDefault and ReadYes both go through ReadString, and the
// two writers go through WriteString. The viewer and file name live in the two buffers here, the
// chosen sections in gReportSelection.
char gReportViewer[kReportSettingSize];
char gReportFilename[kReportSettingSize];

namespace {

// The texts are copied first: ResLoadString's buffers rotate.
struct IniName {
    char text[256];
    explicit IniName(u16 id) { lstrcpynA(text, ResLoadString(id), sizeof text); }
};

void ReadString(u16 section, u16 key, const char* fallback, char* out, u32 size) {
    const IniName file(IDS_INI_FILE), sectionName(section), keyName(key);
    GetPrivateProfileStringA(sectionName.text, keyName.text, fallback, out, size, file.text);
}

void WriteString(u16 section, u16 key, const char* value) {
    const IniName file(IDS_INI_FILE), sectionName(section), keyName(key);
    WritePrivateProfileStringA(sectionName.text, keyName.text, value, file.text);
}

void ReadWithDefault(u16 key, u16 defaultId, char* out) {
    ReadString(IDS_INI_ADMIN_SETTINGS, key, "", out, kReportSettingSize);
    // A missing key and a key stored empty both arrive as "", so either one takes the default from
    // the resources.
    if (!out[0]) lstrcpynA(out, ResLoadString(defaultId), kReportSettingSize);
}

bool ReadYes(u16 key) {
    const IniName yes(IDS_INI_YES);
    char value[kReportSettingSize];
    // The fallback is the yes text itself, so a missing key counts as chosen. Without a profile
    // file the report therefore covers all sections.
    ReadString(IDS_INI_REPORT_SETTINGS, key, yes.text, value, sizeof value);
    return ReportIsYes(value);
}

}  // namespace

void ReportReadViewerSettings() {
    ReadWithDefault(IDS_INI_REPORT_VIEWER, IDS_DEFAULT_REPORT_VIEWER, gReportViewer);
    ReadWithDefault(IDS_INI_REPORT_FILENAME, IDS_DEFAULT_REPORT_FILE, gReportFilename);
}

void ReportWriteViewerSettings() {
    WriteString(IDS_INI_ADMIN_SETTINGS, IDS_INI_REPORT_VIEWER, gReportViewer);
    WriteString(IDS_INI_ADMIN_SETTINGS, IDS_INI_REPORT_FILENAME, gReportFilename);
}

void ReportReadSettings() {
    gReportSelection.all = ReadYes(IDS_INI_REPORT_ALL);
    if (gReportSelection.all) {
        ReportSelectAll(&gReportSelection);
        return;
    }
    // Flag i belongs to key i of kReportSectionKeyIds; ReportWriteSettings relies on the same
    // pairing.
    for (int i = 0; i < kReportSectionCount; ++i) gReportSelection.sections[i] = ReadYes(kReportSectionKeyIds[i]);
}

void ReportWriteSettings() {
    const IniName yes(IDS_INI_YES), no(IDS_INI_NO);
    if (gReportSelection.all) {
        WriteString(IDS_INI_REPORT_SETTINGS, IDS_INI_REPORT_ALL, yes.text);
        // A null value makes Windows delete the key, so no old per-section answers stay behind
        // while everything is chosen.
        for (u16 key : kReportSectionKeyIds) WriteString(IDS_INI_REPORT_SETTINGS, key, nullptr);
        return;
    }
    // The no must be written out, since an absent key would read back as yes.
    WriteString(IDS_INI_REPORT_SETTINGS, IDS_INI_REPORT_ALL, no.text);
    for (int i = 0; i < kReportSectionCount; ++i)
        WriteString(IDS_INI_REPORT_SETTINGS, kReportSectionKeyIds[i], gReportSelection.sections[i] ? yes.text : no.text);
}
