// The stand-in server's configuration database: classes of objects, each
// object with named properties holding one or more byte-block values, kept
// in memory and loaded from (and saved to) a text file of our own. Portable.
#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace radsrv {

// Statuses of the database operations.
constexpr uint16_t kDbNotFound = 7;    // no such object, property or value
constexpr uint16_t kDbExists = 0x69;   // the object or value is already there

// The text format, one item a line ('#' starts a comment line):
//   object <class> <object name>
//       <property> = text <characters>   stored with a NUL added
//       <property> = raw <characters>    stored as they stand
//       <property> = fixed <n> <characters>  with a NUL, zero-filled to n bytes
//       <property> = hex <pairs>         bytes, blanks allowed between pairs
//       <property> = u16 <n> | u32 <n> | i32 <n>   little-endian, decimal or 0x
//       <property> = attr <type> <flags> <form> <value> [| <type> <flags> ...]
//                       an attribute property: u16 count, u16 0, then each
//                       instance's u16 type, u16 length, u16 flags and data
//       <property> =                     the property, without values
// A property named again adds one more value. Characters and names take
// the escapes \\ \n \r \t \0 and \xHH.
// Undoes the escapes of the text format; false for a bad escape.
bool ConfigUnescape(const std::string& in, std::string* out);

// The text may also hold named dictionaries (dictfile.h); the loader below
// passes over them.
class ConfigDb {
public:
    using Values = std::set<std::string>;  // raw bytes, in byte order
    using Object = std::map<std::string, Values>;
    using Class = std::map<std::string, Object>;

    // Replaces the whole contents; on failure the contents stay and *error
    // names the line.
    bool LoadText(const std::string& text, std::string* error);
    bool LoadFile(const std::string& path, std::string* error);
    std::string SaveText() const;
    bool SaveFile(const std::string& path, std::string* error) const;
    void Clear() { m_classes.clear(); }

    // The operations of the database service; each returns a status.
    uint16_t Set(const std::string& cls, const std::string& obj, const std::string& prop, const std::string& value);
    // The same, creating the object (and its class) when it is absent: the
    // byte form of a set (operation 3) does so, since the server's
    // configuration writers delete an object and then set its properties.
    uint16_t SetCreating(const std::string& cls, const std::string& obj, const std::string& prop,
                         const std::string& value);
    // An absent property gives 0 with *found false.
    uint16_t Get(const std::string& cls, const std::string& obj, const std::string& prop, std::string* value,
                 bool* found) const;
    // Creates the object (prop NULL) or adds a property or one value.
    uint16_t Create(const std::string& cls, const std::string& obj, const std::string* prop, const std::string* value);
    // Deletes the object, a property or one value; what is not there is
    // already deleted, so that answers 0 too.
    uint16_t Delete(const std::string& cls, const std::string& obj, const std::string* prop, const std::string* value);
    // 1 when the object (property, value) exists, else 0.
    uint16_t Count(const std::string& cls, const std::string& obj, const std::string* prop, const std::string* value,
                   uint16_t* count) const;
    // Object names of a class (obj NULL), property names of an object (prop
    // NULL) or the values of a property, strictly after *after, in byte
    // order: whole names, each with its NUL, then a closing NUL when room
    // is left, never more than max bytes. *more is set while names remain.
    uint16_t Enumerate(const std::string& cls, const std::string* obj, const std::string* prop,
                       const std::string* after, size_t max, std::string* block, bool* more) const;
    // Moves the object onto the new name, replacing any object there.
    uint16_t Rename(const std::string& cls, const std::string& from, const std::string& to);

    // Direct reading, for tests and the program's start-up report.
    bool HasObject(const std::string& cls, const std::string& obj) const;
    const Values* Find(const std::string& cls, const std::string& obj, const std::string& prop) const;
    std::vector<std::string> ObjectNames(const std::string& cls) const;
    size_t ObjectCount() const;

private:
    std::map<std::string, Class> m_classes;
};

}  // namespace radsrv
