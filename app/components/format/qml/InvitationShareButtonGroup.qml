// "Share Link" then "Copy Link" for an invitation code, in a row that scrolls sideways when narrow.
import QtQuick
import Korvella.L10n
import Korvella.Components

ListView {
    id: group
    property string code: ""
    readonly property string link: FormatHelpers.invitationLink(code)
    orientation: ListView.Horizontal
    implicitHeight: 72
    implicitWidth: 200
    spacing: 16
    rightMargin: 36
    clip: true
    model: [
        { name: "shareLink", picture: "qrc:/qt-project.org/imports/Korvella/Components/assets/svg/Share_Link.svg",
          label: Tr.shareLink },
        { name: "copyLink", picture: "qrc:/qt-project.org/imports/Korvella/Components/assets/svg/Copy_Circular_Link.svg",
          label: Tr.copyLink }
    ]
    delegate: SharedIconButton {
        required property var modelData
        objectName: modelData.name
        picture: modelData.picture
        label: modelData.label
        onTap: function() {
            if (modelData.name === "shareLink")
                FormatHelpers.share(group.link)
            else
                FormatHelpers.copyLink(group.link)
        }
    }
}
