// The issue types the service lists, one row each; a failed fetch leaves the section without rows.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Settings

Item {
    id: view
    objectName: "feedbackTypeSelectView"
    // function(reason): reason is {id, text}
    property var onSelected: null
    implicitHeight: reasons.loading ? 64 : section.implicitHeight

    FeedbackReasons { id: reasons }
    LoadingIndicator2 {
        objectName: "feedbackTypesLoading"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 16
        size: 32
        visible: reasons.loading
    }
    FormSection {
        id: section
        width: view.width
        visible: !reasons.loading
        title: Tr.feedbackSelectType
        Repeater {
            model: reasons.reasons
            ListItemWithChevron {
                required property var modelData
                required property int index
                objectName: "feedbackType_" + index
                title: modelData.text
                tapHandler: () => { if (view.onSelected) view.onSelected(modelData) }
            }
        }
    }
}
