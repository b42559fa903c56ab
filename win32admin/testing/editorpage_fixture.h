// Test fixture of the editor pages that save configuration objects (Tunnels,
// Configuration, Proxy): the stand-in server over the real pipe, the page
// hosted as the main window hosts it, the harness's seams, and readings of
// the stand-in's request log and database by object and property.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "server/dbrequests.h"
#include "testing/byte_texts.h"
#include "testing/guiharness/guiharness.h"
#include "testing/standin_fixture.h"
#include "ui/appwindow.h"

struct EditorPageTest : StandinTest {
    gui::Seams seams;
    gui::PageHost host{};
    HWND page = nullptr;

    void SetUp() override {
        StandinTest::SetUp();
        gInstance = GetModuleHandleA(nullptr);
    }
    void TearDown() override {
        Close();
        seams.ExpectAllUsed();
        EXPECT_EQ(server->Locks().Holder(""), 0u) << "no edit lock is left held";
        StandinTest::TearDown();
    }
    // Loads the database, hosts the page (its first activation) and clears
    // the request log.
    void OpenPage(const std::string& config, u16 templateId, DLGPROC proc, const char* caption) {
        Load(config);
        host = gui::HostPage(templateId, proc, caption);
        page = host.page;
        ASSERT_NE(page, nullptr);
        server->ClearLog();
    }
    void Close() {
        gui::ClosePageHost(&host);
        page = nullptr;
    }

    bool Enabled(int id) const { return IsWindowEnabled(GetDlgItem(page, id)) != FALSE; }
    // A choice in a drop-down list as the administrator makes it.
    void Choose(int id, const char* text) { ASSERT_TRUE(gui::ChooseComboText(page, id, text)) << text; }
    std::string Selected(int id) const { return gui::ComboSelection(page, id); }
    // The texts of a combo box or a list box.
    std::vector<std::string> Items(int id, bool listBox = false) const {
        return listBox ? gui::ListBoxTexts(page, id) : gui::ComboTexts(page, id);
    }
    // Box i as "caption: text".
    std::string Box(size_t i) const {
        if (i >= seams.Boxes().size()) return "(no box)";
        return seams.Boxes()[i].caption + ": " + seams.Boxes()[i].text;
    }

    // The one stored value of a property, or "(absent)".
    static std::string Stored(const char* cls, const std::string& object, const char* property) {
        const radsrv::ConfigDb::Values* v = server->Database().Find(cls, object, property);
        if (v == nullptr || v->empty()) return "(absent)";
        return *v->begin();
    }
    // "svc/op" of each request; database requests with the object (the
    // scratch object as "scratch") and the property they name.
    static std::vector<std::string> Requests(bool withDictionary = false) {
        std::vector<std::string> out;
        for (const auto& r : Log()) {
            if (r.service == 5 && !withDictionary) continue;
            std::string c = std::to_string(r.service) + "/" + std::to_string(r.operation);
            if (r.service == 1) {
                if (r.Find(3)) c += " " + (r.Text(3) == kScratchObjectName ? std::string("scratch") : r.Text(3));
                if (r.Find(4)) c += " " + r.Text(4);
            }
            out.push_back(c);
        }
        return out;
    }
    // The bytes of the first write (operation 1 or 3) of property into
    // object (any object when empty), or "(not written)".
    static std::string Written(const std::string& property, const std::string& object = "") {
        for (const auto& r : Log()) {
            if (r.service != 1 || (r.operation != 1 && r.operation != 3) || r.Text(4) != property) continue;
            if (!object.empty() && r.Text(3) != object) continue;
            const radsrv::WireField* f = r.Find(5);
            return f ? std::string(f->data.begin(), f->data.end()) : "(no data)";
        }
        return "(not written)";
    }
};
