// Test fixture: the stand-in server in the test process on the real
// "RADIUS Server API" pipe, and the program connected to it (gConnection).
// Each test starts with an empty database, the sample settings, no faults
// and an empty request log.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server.h"
#include "testing/cannedreply.h"
#include "wire/apicall.h"

// The stand-in server in the test process, for the whole test suite.
class StandinServerTest : public ::testing::Test {
protected:
    static inline radsrv::Server* server = nullptr;

    static void SetUpTestSuite() {
        server = new radsrv::Server;
        ASSERT_TRUE(server->Start());
    }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
};

class StandinTest : public StandinServerTest {
protected:
    void SetUp() override {
        // A connection closed by the test before may still be giving up
        // its locks on the server's side.
        for (int i = 0; i < 100 && server->Locks().Holder("") != 0; ++i) Sleep(10);
        server->ClearFaults();
        server->Settings() = radsrv::ServerSettings();
        server->Database().Clear();
        ASSERT_EQ(PipeOpen(".", &gConnection), 0);
        server->ClearLog();
    }
    void TearDown() override {
        PipeClose(gConnection);
        gConnection = nullptr;
    }

    static void Load(const std::string& text) {
        std::string error;
        ASSERT_TRUE(server->Database().LoadText(text, &error)) << error;
    }
    static std::vector<radsrv::LoggedRequest> Log() { return server->Log(); }
    static void Fault(const radsrv::ReplyFault& f) { server->QueueFault(f); }

    // A fault whose reply is the given bytes (header words, fields, end tag).
    static radsrv::ReplyFault Canned(uint16_t service, const std::vector<uint8_t>& reply) {
        radsrv::ReplyFault f;
        f.service = service;
        f.canned = true;
        f.cannedReply = reply;
        return f;
    }
    static radsrv::ReplyFault Refuse(uint16_t service, uint16_t op, uint16_t status) {
        radsrv::ReplyFault f;
        f.service = service;
        f.operation = op;
        f.refuse = true;
        f.refuseStatus = status;
        return f;
    }

    // "svc/op" of every logged request, for order checks.
    static std::vector<std::string> Calls() {
        std::vector<std::string> out;
        for (const auto& r : Log()) out.push_back(std::to_string(r.service) + "/" + std::to_string(r.operation));
        return out;
    }
    // The same with the property (field 4) of each database request:
    // "1/3 Class".
    static std::vector<std::string> CallsWithProperty() {
        std::vector<std::string> out;
        for (const auto& r : Log()) {
            std::string c = std::to_string(r.service) + "/" + std::to_string(r.operation);
            if (r.service == 1 && r.Find(4)) c += " " + r.Text(4);
            out.push_back(c);
        }
        return out;
    }
    static std::vector<uint16_t> Tags(const radsrv::LoggedRequest& r) {
        std::vector<uint16_t> tags;
        for (const auto& f : r.fields) tags.push_back(f.tag);
        return tags;
    }
};
