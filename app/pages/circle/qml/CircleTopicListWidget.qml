// A circle's topics in a sheet, for choosing the topic of a post: loading, the bad-connection view, "No topic at
// the moment", or the rows "# name #" with a tick on the current one. A tap reports the row's topic, or none when
// it is the current one, and closes the sheet.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Circle

Item {
    id: widget
    objectName: "circleTopicList"
    property string circleId
    property string selectedTopicId
    property color backgroundColor: Theme.tokens.colors.background02
    // function(topic): {topicId, name}, or null for none.
    property var onSelected: null
    implicitWidth: 390
    implicitHeight: 280

    CircleTopicChoices {
        id: choices
        circleId: widget.circleId
    }

    function choose(entry) {
        const topic = entry.value === widget.selectedTopicId ? null : { topicId: entry.value, name: entry.name }
        if (typeof widget.onSelected === "function") widget.onSelected(topic)
        DialogHost.popRoute(widget)
    }

    Rectangle {
        anchors.fill: parent
        visible: choices.state === "loading"
        color: widget.backgroundColor
        LoadingWidget { objectName: "circleTopicListLoading"; anchors.centerIn: parent }
    }
    BadConnectionWidget {
        objectName: "circleTopicListFailed"
        visible: choices.state === "error"
        anchors.centerIn: parent
        reload: () => choices.reload()
    }
    EmptyWidget {
        objectName: "circleTopicListEmpty"
        visible: choices.state === "data" && choices.topics.length === 0
        anchors.centerIn: parent
        size: "large"
        text: Tr.circleTopicNone
    }
    ListView {
        id: list
        objectName: "circleTopicListRows"
        anchors.fill: parent
        anchors.margins: 16
        visible: choices.state === "data" && count > 0
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: choices.topics
        delegate: Item {
            id: row
            required property var modelData
            required property int index
            readonly property bool ticked: modelData.value === widget.selectedTopicId
            objectName: "circleTopicRow"
            width: ListView.view.width
            height: 56
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - (row.ticked ? 32 : 0)
                text: "# " + row.modelData.name + " #"
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: Theme.controls.fontFamily
                font.pixelSize: 16
                color: Theme.tokens.colors.text02
            }
            KvlIcon {
                objectName: "circleTopicTick"
                visible: row.ticked
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                codePoint: 0xF21F
                size: 20
                color: Theme.tokens.colors.primary02
            }
            Rectangle {
                visible: row.index < list.count - 1
                x: 40
                width: parent.width - 40
                height: 1
                anchors.bottom: parent.bottom
                color: Theme.tokens.colors.border01
            }
            TapHandler { onTapped: widget.choose(row.modelData) }
        }
    }
}
