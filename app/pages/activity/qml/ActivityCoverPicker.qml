// The event's cover, 16:9: a new event's "Custom cover" picks and crops one; an edit keeps its own.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Activity

Item {
    id: cover
    objectName: "activityCreateCover"

    required property ActivityCreateForm form

    height: banner.height

    EventBanner {
        id: banner
        width: parent.width
        height: implicitHeight
        address: cover.form.cover
        localFile: cover.form.localCover
    }
    Rectangle {
        objectName: "activityCustomCover"
        visible: !cover.form.editing
        anchors { left: parent.left; bottom: parent.bottom; margins: 8 }
        width: chipRow.implicitWidth + 16
        height: 28
        radius: 14
        color: Qt.rgba(0, 0, 0, 0.5)
        Row {
            id: chipRow
            anchors.centerIn: parent
            spacing: 4
            KvlIcon { anchors.verticalCenter: parent.verticalCenter; codePoint: 0xF1E2; size: 14; color: "white" }
            Text { text: Tr.activityCustomCover; color: "white"; font.pixelSize: 12 }
        }
    }
    TapHandler {
        enabled: !cover.form.editing
        onTapped: ImagePickerExtension.pickAndCropFile(16 / 9, function(file) { if (file) cover.form.localCover = file })
    }
}
