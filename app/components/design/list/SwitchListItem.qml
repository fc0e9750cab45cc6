// A row with a switch. With `name` the switch shows and sets that boolean field of the enclosing form;
// otherwise it shows `value` and reports flips to `changeHandler`.
import QtQuick
import Korvella.Design
import Korvella.PowerForm
import Korvella.Components

Item {
    id: root
    property string title: ""
    property string subtitle: ""
    property int maxLines: 0
    property var value: false
    property var changeHandler: null
    property string name: ""
    property var disabled: undefined
    property int leadingIcon: 0
    property bool defaultHeight: true

    // A named row's field state lies beside the row; the row itself is made once whatever the name (cheaper
    // than a Loader between two forms of row). A switch's field has no validator, so no error line goes under it.
    property PowerFormItemState formItem: null
    // The name is handed over, not bound: a form item on its way out must not take a later name.
    function bindForm() {
        if (name.length > 0 && formItem)
            formItem.name = name
        else if (name.length > 0)
            formItem = formItemComponent.createObject(root, { name: name })
        else if (formItem) {
            formItem.destroy()
            formItem = null
        }
    }
    // Only once the row is complete: the form is found up the tree the row is placed in.
    property bool completed: false
    Component.onCompleted: {
        completed = true
        bindForm()
    }
    onNameChanged: if (completed) bindForm()
    function reportToForm(v) { formItem.didChange(v) }

    // A bound row took the width it is given, as its form item did.
    implicitWidth: formItem ? row.width : row.implicitWidth
    implicitHeight: row.height

    SwitchRow {
        id: row
        width: root.width
        on: root.formItem ? root.formItem.value === true : root.value === true
        report: root.formItem ? root.reportToForm : root.changeHandler
    }
    Component {
        id: formItemComponent
        PowerFormItemState {}
    }

    component SwitchRow: ListItem {
        id: row
        property bool on: false
        property var report: null
        title: root.title
        subtitle: root.subtitle
        subtitleMaxLines: root.defaultHeight ? 2 : root.maxLines
        subtitleElide: root.defaultHeight
        leadingIcon: root.leadingIcon
        defaultHeight: root.defaultHeight
        disabled: root.disabled
        rounded: false
        selected: false
        // Placed by the row itself rather than through its trailing Loader: a settings page has many.
        trailingReserve: toggle.width
        trailingReserveHeight: toggle.height
        DesignSwitch {
            id: toggle
            readonly property bool interactive: !row.resolvedDisabled && typeof row.report === "function"
            objectName: "switch"
            x: row.width - row.spacer - width
            anchors.verticalCenter: parent.verticalCenter
            checked: row.on
            enabled: interactive
            opacity: row.resolvedDisabled ? 0.5 : 1
            onClicked: if (interactive) row.report(!row.on)
        }
    }
}
