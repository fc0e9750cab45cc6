// "Selected assigned roles": the role picker in a bottom sheet with "Confirm", enabled while some role is
// ticked; the sheet's selection lives only while it is open.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

QtObject {
    id: sheet
    property string communityId: ""
    property var selection: []
    signal confirmed(var ids)

    function open() {
        const result = DialogHost.showSheet({ child: body, title: Tr.crSelectedAssignedRoles,
                                              backgroundColor: Theme.tokens.colors.background02,
                                              sheetOptions: { trailing: confirm } })
        result.finished.connect(function() {
            if (result.hasValue && result.value === "ok") sheet.confirmed(sheet.selection)
        })
    }
    property Component body: Component {
        SelectRolesPage {
            width: parent ? parent.width : 360
            height: 420
            communityId: sheet.communityId
            // Taken once: from then on the page's ticks replace the sheet's selection.
            Component.onCompleted: selection = sheet.selection
            onSelectionChanged: sheet.selection = selection
        }
    }
    property Component confirm: Component {
        AppTextButton {
            id: ok
            objectName: "selectRolesConfirm"
            label: Tr.crConfirm
            enabled: sheet.selection.length > 0
            variant: ButtonStyle.TextVariant.Primary
            pressHandler: () => DialogHost.popRoute(ok, "ok")
        }
    }
}
