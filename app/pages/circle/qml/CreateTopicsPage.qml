// Adding a topic to a circle: the name and "Save". On a mobile browser a page under "Create a topic"; otherwise the
// "Add topic" dialog, whose "Cancel" and close icon send nothing. The form decides; the page closes when it says.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.PowerForm
import Korvella.Components
import Korvella.Circle

Item {
    id: page
    objectName: "createTopicsPage"
    readonly property alias form: topicForm
    property bool mobile: DialogHost.mobileBrowser
    readonly property var colors: Theme.tokens.colors
    implicitWidth: mobile ? 390 : 420
    implicitHeight: mobile ? 640 : dialogLoader.implicitHeight

    CreateTopicForm {
        id: topicForm
        onCloseRequested: DialogHost.popRoute(page)
    }
    Component.onCompleted: {
        topicForm.pageKey = DialogHost.routeOf(page).pageKey || ""
    }

    Component {
        id: heading
        Text {
            text: Tr.circleTopicInputHeading
            font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.Medium }
            color: page.colors.text02
        }
    }

    Loader {
        id: dialogLoader
        anchors.fill: parent
        active: !page.mobile
        sourceComponent: GeneralDialog {
            objectName: "createTopicDialog"
            cardWidth: 420
            maxHeight: 660
            title: ({ title: Tr.circleTopicAdd })
            onClose: function() { DialogHost.popRoute(page) }
            button: ({ type: "twoH", okText: Tr.circleTopicSave, cancelText: Tr.circleTopicCancel,
                       onOk: function() { topicForm.save() }, autoPopWhenOk: false,
                       onCancel: function() { DialogHost.popRoute(page) }, autoPopWhenCancel: false })
            child: PowerForm {
                width: 372
                implicitHeight: webFields.implicitHeight
                Column {
                id: webFields
                width: parent.width
                spacing: 8
                Loader { sourceComponent: heading }
                MultilineInputField {
                    objectName: "createTopicName"
                    name: "topicName"
                    width: parent.width
                    minLines: 3
                    maxLines: 3
                    maxLength: 100
                    hintText: Tr.circleTopicNameHint
                    autofocus: true
                    onChanged: (text) => topicForm.name = text || ""
                }
                }
            }
        }
    }

    Loader {
        anchors.fill: parent
        active: page.mobile
        sourceComponent: Rectangle {
            color: page.colors.background02
            SubtitleAppBar {
                id: bar
                width: parent.width
                title: Tr.circleTopicCreateTitle
                leading: Component { ConditionalBackButton { unchanged: true } }
                actions: [AppBarAction { custom: Component { AppTextButton {
                    objectName: "createTopicSave"
                    label: Tr.circleTopicSave
                    pressHandler: () => topicForm.save()
                } } }]
            }
            PowerForm {
                anchors { top: bar.bottom; left: parent.left; right: parent.right }
                implicitHeight: mobileFields.implicitHeight
            Column {
                id: mobileFields
                anchors { top: parent.top; topMargin: 16; left: parent.left; right: parent.right
                          leftMargin: 16; rightMargin: 16 }
                spacing: 8
                Loader { sourceComponent: heading }
                InputField {
                    objectName: "createTopicName"
                    name: "topicName"
                    width: parent.width
                    maxLength: 100
                    hintText: Tr.circleTopicNameHint
                    autofocus: true
                    onChanged: (text) => topicForm.name = text || ""
                }
            }
            }
        }
    }
}
