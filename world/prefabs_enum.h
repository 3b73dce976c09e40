#pragma once
// PrefabsEnum: the spawnable objects a cell helper may place. Each value's name is the name of an
// object template in the resources folder "Prefabs/" (its numbering is the folder's manifest order).

#include <string>

#include "engine/core/enum_range.h"

enum class PrefabsEnum {
    a_Banana,
    b_Orange,
    c_Blueberry,
    d_Watermelon,
    e_Spikes,
    f_Mine,
    g_coin,
    h_Fountain,
    i_POW_ExtraJump,
    j_Hazard_Tire,
    k_Hazard_FlyBomb,
    l_Hazard_RetainingWall,
    m_Hazard_FlyBombstatic,
    n_Horizontal_Saw,
    o_Horizontal_Saw2,
    p_Hazard_CubeBomb,
    Q_hazard_Doubletire,
    R_Static_Saw,
    S_Hazard_CubeBomb_nospark,
    T_POW_Comelon,
    U_POW_Invulnerability,
    v_Hazard_Doubletire,
    W_Hazard_Tripleletire,
    X_Hazard_VerticalSaw,
    Y_props_Hydrant,
    Z_Hazard_Acidpit,
    ZA_Hazard_Sewer,
    ZB_props_TreeA,
    ZC_props_TreeB,
    ZD_props_TreeD,
    ZE_props_TreeC,
    ZF_Horizontal_Saw_3,
    ZG_hazard_DoubleCubeBomb,
    ZH_Hazard_Bullet,
    ZL_Hazard_Spikes,
    ZM_Gem,
    ZN_Hazard_Booster,
    ZO_Hazard_Car,
    ZP_Hazard_Gravity,
    ZQ_Platform_Car,
    ZR_Hazzard_Punch,
    ZS_ButtonSwich,
    ZT_Key,
    ZU_Platform_Rotating,
    ZV_Platforms_Rotating_1Hazard,
    ZW_Platforms_Rotating_2Hazards,
};
TB_ENUM_RANGE(PrefabsEnum, a_Banana, ZW_Platforms_Rotating_2Hazards)

constexpr int kPrefabsEnumCount = 46;

// The value's name ("g_coin"); empty for a value outside the list.
const std::string& PrefabsEnumName(PrefabsEnum value);
