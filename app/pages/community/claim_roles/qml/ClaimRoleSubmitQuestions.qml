// The member's questions in the answer dialog: a field per question, or the loading, failure or empty view.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Item {
    id: root
    property var form: null

    ListView {
        id: list
        objectName: "submitQuestionList"
        visible: root.form.questions.length > 0
        anchors.fill: parent
        clip: true
        spacing: 12
        topMargin: 16
        bottomMargin: 16
        model: root.form.questions
        delegate: Loader {
            id: holder
            required property var modelData
            x: 32
            width: list.width - 64
            sourceComponent: modelData.multiple ? checkbox : radio
            Component {
                id: radio
                RadioQuestionFormField {
                    name: holder.modelData.field
                    number: holder.modelData.number
                    value: holder.modelData
                    onPicked: (name, index) => root.form.choose(name, index)
                }
            }
            Component {
                id: checkbox
                CheckboxQuestionFormField {
                    name: holder.modelData.field
                    number: holder.modelData.number
                    value: holder.modelData
                    onToggled: (name, index) => root.form.toggle(name, index)
                }
            }
        }
    }
    Item {
        visible: !list.visible
        anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: root.height / 5 }
        height: 200
        LoadingIndicator2 { visible: root.form.status === "loading"; anchors.horizontalCenter: parent.horizontalCenter; size: 28 }
        EmptyWidget {
            objectName: "submitQuestionsEmpty"
            visible: root.form.status !== "loading"
            anchors.fill: parent
            text: root.form.status === "fail" ? Tr.crNetworkException : Tr.crNoProblem
        }
    }
}
