// Loading failed: the network picture, the exception text and, only with a reload action, "Reload".
import QtQuick
import Korvella.L10n
import Korvella.Components

EmptyView {
    objectName: "badConnection"
    property var reload: null
    illustration: "No_network"
    text: Tr.networkException
    buttonLabel: typeof reload === "function" ? Tr.reload : ""
    buttonAction: reload
}
