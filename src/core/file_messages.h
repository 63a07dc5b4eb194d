// What the program and the driver say about files: the reasons in German (never the C
// library's texts, which follow the user's settings or are English) and the messages' forms.
#pragma once

#include <string>
#include <string_view>

namespace spiegel {

// The German sentence for an errno value a user can meet with files.
std::string FileErrorText(int err);

// What lies at a path that is not an ordinary file.
enum class FileKind { Folder, Pipe, Device, Socket, Other };

// "Das ist ein Ordner, keine Datei." and the like.
std::string NotAFileText(FileKind kind);

// "Die Datei „path“ wurde nicht gespeichert: reason"
std::string NotSavedMessage(std::string_view path, std::string_view reason);

// "Die Szene „path“ wurde nicht geöffnet: reason"
std::string SceneNotOpenedMessage(std::string_view path, std::string_view reason);
// "Der Link wurde nicht geöffnet: …", for a scene link.
std::string LinkNotOpenedMessage(std::string_view reason);

}  // namespace spiegel
